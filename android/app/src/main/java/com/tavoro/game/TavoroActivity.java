package com.tavoro.game;

import android.content.SharedPreferences;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.util.Log;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity over SDL's. The engine reads its assets from a folder, so the packed
 * assets are copied into the app's internal storage once per version; the player's data
 * lives in its own folder there.
 */
public class TavoroActivity extends SDLActivity {
    private static final String TAG = "Tavoro";
    private static final String PREFS = "tavoro";
    private static final String COPIED_VERSION = "assetsVersion";

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_ttf", "main"};
    }

    @Override
    protected String[] getArguments() {
        return new String[] {
            "--assets", assetsDir().getPath(), "--data-dir", new File(getFilesDir(), "data").getPath()
        };
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        copyAssetsOnce();
        super.onCreate(savedInstanceState);
    }

    private File assetsDir() {
        return new File(getFilesDir(), "assets");
    }

    private void copyAssetsOnce() {
        SharedPreferences prefs = getSharedPreferences(PREFS, MODE_PRIVATE);
        long version;
        try {
            version = getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
        } catch (android.content.pm.PackageManager.NameNotFoundException e) {
            version = -1;
        }
        if (prefs.getLong(COPIED_VERSION, 0) == version && assetsDir().isDirectory()) return;
        try {
            copyTree(getAssets(), "", assetsDir());
            prefs.edit().putLong(COPIED_VERSION, version).apply();
        } catch (IOException e) {
            Log.e(TAG, "copying the assets failed", e);
        }
    }

    // Copies an asset folder (a path without files under it is a file).
    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            File parent = target.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs()) {
                throw new IOException("cannot create " + parent);
            }
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            }
            return;
        }
        for (String child : children) {
            copyTree(assets, path.isEmpty() ? child : path + "/" + child, new File(target, child));
        }
    }
}
