package com.tavoro.game;

import android.content.SharedPreferences;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.util.Log;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity over SDL's. The engine reads its assets from a folder, so the packed
 * assets are synced into the app's internal storage once per installed version, on a
 * thread of its own while the activity starts (about 25 MB: too long for the UI thread); the
 * game starts when it is done. The player's data lives in its own folder there.
 *
 * The native SDK component's Java classes (com.util.JsUtil, com.util.JniUtil) are not part
 * of this app: they go in app/src/main/java/com/util/, or come in a library module (see the
 * README). Without them the game logs that they are missing and every call answers its
 * default.
 */
public class TavoroActivity extends SDLActivity {
    private static final String TAG = "Tavoro";
    private static final String PREFS = "tavoro";
    private static final String SYNCED_VERSION = "assetsVersion";

    private Thread assetSync;

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_ttf", "main"};
    }

    // SDL asks for these on its own thread just before it starts the game: the assets must
    // be in place by then.
    @Override
    protected String[] getArguments() {
        waitForAssets();
        return new String[] {
            "--assets", assetsDir().getPath(), "--data-dir", new File(getFilesDir(), "data").getPath()
        };
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        assetSync = new Thread(this::syncAssetsOnce, "asset-sync");
        assetSync.start();
        super.onCreate(savedInstanceState);
    }

    private File assetsDir() {
        return new File(getFilesDir(), "assets");
    }

    private void waitForAssets() {
        boolean interrupted = false;
        while (assetSync != null && assetSync.isAlive()) {
            try {
                assetSync.join();
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    private void syncAssetsOnce() {
        SharedPreferences prefs = getSharedPreferences(PREFS, MODE_PRIVATE);
        long version;
        try {
            version = getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
        } catch (android.content.pm.PackageManager.NameNotFoundException e) {
            version = -1;
        }
        if (prefs.getLong(SYNCED_VERSION, 0) == version && assetsDir().isDirectory()) return;
        final AssetManager assets = getAssets();
        AssetSync.Source source = new AssetSync.Source() {
            @Override
            public String[] list(String path) throws IOException {
                return assets.list(path);
            }

            @Override
            public InputStream open(String path) throws IOException {
                return assets.open(path);
            }
        };
        try {
            AssetSync.Result result = AssetSync.sync(source, assetsDir());
            if (result.packageEmpty) {
                Log.w(TAG, "the package holds no assets; the asset folder is left as it is");
                return;
            }
            Log.i(TAG, "assets synced: " + result.copied + " copied, " + result.removed + " removed");
            prefs.edit().putLong(SYNCED_VERSION, version).apply();
        } catch (IOException e) {
            // Tried again at the next start: the version is recorded only after a whole sync.
            Log.e(TAG, "syncing the assets failed", e);
        }
    }
}
