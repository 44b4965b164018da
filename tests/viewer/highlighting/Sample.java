package demo;

import java.util.List;

/** Counts words; "quoted" in a comment. */
public final class Counter extends Base implements Runnable {
    private static int count = 0; // shared
    public void run() {
        String s = "class // inside";
        if (count < 10 && count > 2) { count++; }
        return;
    }
}
