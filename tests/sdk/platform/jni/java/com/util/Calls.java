package com.util;

import com.tavoro.game.NativeMessages;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** What the stand-ins of the native classes were asked, and the objects they handed out. */
public final class Calls {
    private static final StringBuilder log = new StringBuilder();
    private static final List<WeakReference<Object>> handedOut = new ArrayList<>();
    private static final List<Thread> senders = new ArrayList<>();
    /** What a rewarded video reports, from a thread of its own. */
    public static String videoResult = "{\"code\":2200,\"flag\":1,\"action_id\":-1}";

    private Calls() {}

    static synchronized void record(String call) {
        log.append(call).append('\n');
    }

    /** The calls since the last take, one a line. */
    public static synchronized String take() {
        String calls = log.toString();
        log.setLength(0);
        return calls;
    }

    /** Remembers an object that native code got hold of, without keeping it alive. */
    static synchronized <T> T track(T object) {
        handedOut.add(new WeakReference<>(object));
        return object;
    }

    /** How many of the tracked objects are still reachable after collecting garbage. */
    public static int reachableAfterGc() throws InterruptedException {
        int reachable = Integer.MAX_VALUE;
        for (int attempt = 0; attempt < 5 && reachable > 0; ++attempt) {
            System.gc();
            Thread.sleep(20);
            reachable = 0;
            synchronized (Calls.class) {
                for (WeakReference<Object> ref : handedOut) {
                    if (ref.get() != null) ++reachable;
                }
            }
        }
        return reachable;
    }

    public static synchronized int tracked() {
        return handedOut.size();
    }

    public static synchronized void forget() {
        handedOut.clear();
    }

    /** Sends a message from a new thread, as the native component does. */
    public static synchronized void sendFromThread(String object, String method, String text) {
        Thread sender = new Thread(() -> NativeMessages.send(object, method, text));
        senders.add(sender);
        sender.start();
    }

    public static void joinSenders() throws InterruptedException {
        List<Thread> running;
        synchronized (Calls.class) {
            running = new ArrayList<>(senders);
            senders.clear();
        }
        for (Thread sender : running) sender.join();
    }

    /** Fails like a native service that broke, when asked for the key "throw". */
    static void failOn(String key) {
        if ("throw".equals(key)) throw track(new IllegalStateException("stand-in failure"));
    }
}
