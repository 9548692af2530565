package org.libsdl.app;

import android.content.SharedPreferences;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Bundle;
import java.io.File;

/** The members of SDL's activity (and Android's) that the game's activity uses. */
public class SDLActivity {
    public static final int MODE_PRIVATE = 0;

    protected String[] getLibraries() { return null; }
    protected String[] getArguments() { return null; }
    protected void onCreate(Bundle savedInstanceState) {}
    public File getFilesDir() { return null; }
    public SharedPreferences getSharedPreferences(String name, int mode) { return null; }
    public PackageManager getPackageManager() { return null; }
    public String getPackageName() { return null; }
    public AssetManager getAssets() { return null; }
}
