package com.tavoro.game;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.HashSet;
import java.util.Set;

/**
 * Keeps a folder in step with the assets packed in the APK, for the engine, which reads its
 * assets from a folder: every packed file is copied (each through a temporary file, so that
 * a copy cut short leaves no half file under the real name), and the files and folders that
 * the package no longer has are removed. An empty package leaves the folder as it is.
 * Plain Java over {@link Source}, so that it runs off the UI thread and in tests.
 */
final class AssetSync {
    /** Where the packed files come from: the APK's AssetManager on the phone. */
    interface Source {
        /** The names in a folder ("" is the top); none for a file or an empty folder. */
        String[] list(String path) throws IOException;

        /** A packed file's bytes; fails for a folder. */
        InputStream open(String path) throws IOException;
    }

    /** What one sync did. */
    static final class Result {
        int copied;
        int removed;
        boolean packageEmpty;
    }

    private AssetSync() {}

    /** Copies the package into target, removes what it no longer has; throws when a file cannot be copied. */
    static Result sync(Source source, File target) throws IOException {
        Result result = new Result();
        Set<String> packed = new HashSet<>();
        String[] top = source.list("");
        if (top == null || top.length == 0) {
            result.packageEmpty = true;
            return result;
        }
        for (String name : top) copy(source, name, target, packed, result);
        removeUnpacked(target, "", packed, result);
        return result;
    }

    // Copies a packed path (a file, or a folder without files is skipped) and notes it.
    private static void copy(Source source, String path, File target, Set<String> packed, Result result)
            throws IOException {
        String[] children = source.list(path);
        if (children != null && children.length > 0) {
            packed.add(path);
            for (String child : children) copy(source, path + "/" + child, target, packed, result);
            return;
        }
        packed.add(path);  // what is there under this name stays, whatever it is
        InputStream in;
        try {
            in = source.open(path);
        } catch (IOException e) {
            return;  // a folder without files: nothing to copy
        }
        File file = new File(target, path);
        File parent = file.getParentFile();
        if (parent != null && !parent.isDirectory() && !parent.mkdirs()) {
            in.close();
            throw new IOException("cannot create " + parent);
        }
        File part = new File(file.getPath() + ".part");
        try (InputStream from = in; OutputStream out = new FileOutputStream(part)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = from.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
        if (!part.renameTo(file)) {
            // A folder of the old package where the file now is.
            delete(file);
            if (!part.renameTo(file)) throw new IOException("cannot write " + file);
        }
        result.copied++;
    }

    private static void removeUnpacked(File folder, String path, Set<String> packed, Result result) {
        String[] names = folder.list();
        if (names == null) return;
        for (String name : names) {
            String child = path.isEmpty() ? name : path + "/" + name;
            File file = new File(folder, name);
            if (!packed.contains(child)) {
                result.removed += delete(file);
            } else if (file.isDirectory()) {
                removeUnpacked(file, child, packed, result);
            }
        }
    }

    // Deletes a file or a folder with everything in it; the number of files deleted.
    private static int delete(File file) {
        int deleted = 0;
        File[] children = file.isDirectory() ? file.listFiles() : null;
        if (children != null) {
            for (File child : children) deleted += delete(child);
        }
        if (file.delete() && children == null) deleted++;
        return deleted;
    }
}
