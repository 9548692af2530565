package com.tavoro.game;

/**
 * The way back from Java into the game: the native component calls {@link #send} from any
 * thread, and the game takes the message on its main thread in the next frame. The game
 * connects itself at start-up; a message sent while it is not connected is dropped.
 */
public final class NativeMessages {
    private static long queue;

    private NativeMessages() {}

    /** Sends text to the method of the game object named object ("androidReceiverObj"). */
    public static synchronized void send(String object, String method, String text) {
        if (queue == 0) {
            System.err.println("NativeMessages: game not running; dropped " + object + "." + method);
            return;
        }
        post(queue, object, method, text);
    }

    // Called by the game; holding the class's lock, it waits for a message being sent.
    static synchronized void connect(long queue) {
        NativeMessages.queue = queue;
    }

    private static native void post(long queue, String object, String method, String text);
}
