#pragma once

// The first-run step and the launch counter "uskeyusecount".
class AppConfigure {
public:
    AppConfigure() = delete;

    // While the counter is 0, makes the library root and copies the sample document
    // into it; then raises the counter.
    static void configureApp();
    static void setUseCount();
    // Creates the library root when it is missing and copies the bundle's
    // "Example.txt" into it unless the root already holds an entry of that name. A
    // failed copy is only logged: the library then starts empty.
    static void copyFilesAndCreateFolder();

    static constexpr char useCountKey[] = "uskeyusecount";
    static constexpr char sampleDocumentName[] = "Example.txt";
};
