package com.util;

/** A stand-in of the second native class: online numbers and the login data. */
public final class JniUtil {
    /** What getLoginData answers. */
    public static String loginData = "{\"data\":{\"gameConfig\":{\"rate_interval\":5}}}";

    private JniUtil() {}

    public static int getIntValue(String key) {
        Calls.record("JniUtil.getIntValue(" + Calls.track(key) + ")");
        Calls.failOn(key);
        return 100 + key.length();
    }

    public static String getLoginData() {
        Calls.record("JniUtil.getLoginData()");
        return loginData == null ? null : Calls.track(new String(loginData));
    }
}
