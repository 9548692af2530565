package com.util;

/** A stand-in of the native class the game calls: it records each call and answers by key. */
public final class JsUtil {
    private static int value2Calls;

    private JsUtil() {}

    private static void record(String call) {
        Calls.record("JsUtil." + call);
    }

    private static String text(String value) {
        Calls.track(value);
        Calls.failOn(value);
        return value;
    }

    public static void callAndroid(int code) { record("callAndroid(" + code + ")"); }

    public static void callPay(int code) {
        record("callPay(" + code + ")");
        if (code < 0) throw Calls.track(new IllegalArgumentException("no video"));
        Calls.sendFromThread("androidReceiverObj", "ReceiverResult", Calls.videoResult);
    }

    public static void openAd(int which) { record("openAd(" + which + ")"); }

    public static void showNativeView(float top) { record("showNativeView(" + top + ")"); }

    public static void closeNativeView() { record("closeNativeView()"); }

    public static void showPauseAd(boolean isSupportNative, float top) {
        record("showPauseAd(" + isSupportNative + "," + top + ")");
    }

    public static void showPauseAd(boolean isSupportNative, float top, String placement) {
        record("showPauseAd(" + isSupportNative + "," + top + "," + text(placement) + ")");
    }

    public static void showResultAd(boolean isSupportNative, float top) {
        record("showResultAd(" + isSupportNative + "," + top + ")");
    }

    public static void showResultAd(boolean isSupportNative, float top, String placement) {
        record("showResultAd(" + isSupportNative + "," + top + "," + text(placement) + ")");
    }

    public static void showOtherSpotsAd(String kind) { record("showOtherSpotsAd(" + text(kind) + ")"); }

    public static void showSpotsAd(String placement) { record("showSpotsAd(" + text(placement) + ")"); }

    public static void closeSpotsAd() { record("closeSpotsAd()"); }

    public static boolean getBooleanValue(String key) {
        record("getBooleanValue(" + text(key) + ")");
        return key.startsWith("is");
    }

    public static int getIngterValue(String key) {
        record("getIngterValue(" + text(key) + ")");
        return key.length();
    }

    public static int getValue2(String key) {
        record("getValue2(" + text(key) + ")");
        return ++value2Calls;
    }

    public static String getStringValue(String key) {
        record("getStringValue(" + text(key) + ")");
        return Calls.track("value of " + key);
    }

    public static String getHeader() {
        record("getHeader()");
        return Calls.track("{\"umid\":\"u-1\"}");
    }

    public static void Vibrate(int millis) {
        record("Vibrate(" + millis + ")");
        if (millis < 0) throw new IllegalArgumentException("no vibrator");
    }

    public static void callLevel(String mode, int level, int actionMode) {
        record("callLevel(" + text(mode) + "," + level + "," + actionMode + ")");
    }

    public static void gameEvent(String name) { record("gameEvent(" + text(name) + ")"); }
}
