package com.tavoro.game;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * AssetSync over a package made of a folder on disk: a first sync, a sync after the package
 * changed (stale files and folders go, changed files are replaced, a copy cut short is
 * cleared) and an empty package. Prints "N passed, M failed" and fails when any check did.
 */
public final class AssetSyncTest {
    private static int passed;
    private static int failed;

    public static void main(String[] args) throws IOException {
        File root = Files.createTempDirectory("asset-sync").toFile();
        try {
            syncsAFreshFolder(root);
            keepsAnOldFolderInStep(root);
            leavesTheFolderAloneForAnEmptyPackage(root);
        } finally {
            delete(root);
        }
        System.out.println("AssetSync: " + passed + " passed, " + failed + " failed");
        if (failed > 0) System.exit(1);
    }

    // A package as AssetManager shows one: folders list their names, files list none.
    private static AssetSync.Source packageOf(final File folder) {
        return new AssetSync.Source() {
            @Override
            public String[] list(String path) {
                String[] names = new File(folder, path).list();
                return names == null ? new String[0] : names;
            }

            @Override
            public InputStream open(String path) throws IOException {
                File file = new File(folder, path);
                if (!file.isFile()) throw new IOException(path + " is not a file");
                return new FileInputStream(file);
            }
        };
    }

    private static void syncsAFreshFolder(File root) throws IOException {
        File pack = new File(root, "fresh-package");
        write(pack, "G1_Tavoro/prefab/home.prefab", "{}");
        write(pack, "config/build.json", "{\"a\": 1}");
        new File(pack, "empty/folder").mkdirs();
        File target = new File(root, "fresh");
        AssetSync.Result result = AssetSync.sync(packageOf(pack), target);
        check(result.copied == 2, "fresh: two files copied, not " + result.copied);
        check(read(target, "G1_Tavoro/prefab/home.prefab").equals("{}"), "fresh: a nested file");
        check(read(target, "config/build.json").equals("{\"a\": 1}"), "fresh: its bytes");
        check(!new File(target, "empty/folder").isFile(), "fresh: an empty folder is no file");
    }

    private static void keepsAnOldFolderInStep(File root) throws IOException {
        File pack = new File(root, "new-package");
        write(pack, "a/kept.txt", "new bytes");
        write(pack, "b.txt", "b");
        File target = new File(root, "old");
        write(target, "a/kept.txt", "old bytes");
        write(target, "a/gone.txt", "stale");
        write(target, "old-folder/x/y.txt", "stale");
        write(target, "c.txt.part", "a copy cut short");
        AssetSync.Result result = AssetSync.sync(packageOf(pack), target);
        check(read(target, "a/kept.txt").equals("new bytes"), "in step: a changed file is replaced");
        check(new File(target, "b.txt").isFile(), "in step: a new file is there");
        check(!new File(target, "a/gone.txt").exists(), "in step: a stale file is removed");
        check(!new File(target, "old-folder").exists(), "in step: a stale folder is removed");
        check(!new File(target, "c.txt.part").exists(), "in step: a half copy is removed");
        check(result.removed == 3, "in step: three files removed, not " + result.removed);
    }

    private static void leavesTheFolderAloneForAnEmptyPackage(File root) throws IOException {
        File pack = new File(root, "empty-package");
        pack.mkdirs();
        File target = new File(root, "kept");
        write(target, "a.txt", "a");
        AssetSync.Result result = AssetSync.sync(packageOf(pack), target);
        check(result.packageEmpty, "empty package: reported");
        check(read(target, "a.txt").equals("a"), "empty package: the folder is kept");
    }

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void write(File folder, String path, String text) throws IOException {
        File file = new File(folder, path);
        file.getParentFile().mkdirs();
        Files.write(file.toPath(), text.getBytes(StandardCharsets.UTF_8));
    }

    private static String read(File folder, String path) throws IOException {
        File file = new File(folder, path);
        return file.isFile() ? new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8) : "";
    }

    private static void delete(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) delete(child);
        file.delete();
    }
}
