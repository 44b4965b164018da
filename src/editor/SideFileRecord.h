#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The app's own account of the autosave side files it made: for each, the document it
// belongs to, and its size and modification time when the app last wrote it. A side file
// counts as the app's only while what is on disk still matches; anything else at that
// path is someone else's and is left alone. An entry that could not be a side file of
// its document (SideFileName) is damage: it is dropped, and the record as it was is set
// aside as every damaged state file is. Kept in one small file of Library/, written
// atomically. Called from the main thread and the writers' threads.
class SideFileRecord {
public:
    struct SideFile {
        QString path;
        bool holdsText = false;  // written at least once; else only its name is reserved
    };

    // The side files the record still vouches for as the document's, the one written
    // last first, the reserved names after them.
    static QList<SideFile> sideFilesOf(const QString& documentPath);
    // The file at the path is what the app last wrote there.
    static bool vouchesFor(const QString& sidePath);
    // Before the first write: the name is the document's while nothing, or an empty file, is there.
    static void reserve(const QString& documentPath, const QString& sidePath);
    // Takes the file as it now is on disk as the document's side file.
    static void vouch(const QString& documentPath, const QString& sidePath);
    static void forget(const QString& sidePath);
    // The library moved the entry at `from` to `to` (a rename, a move, into the trash): the
    // entries of the documents at or below it follow. Inside a moved folder a side file
    // went along; beside a file that moved by itself it is moved to the file's new place,
    // under its side-file name or the first free one (where it cannot move, it stays).
    // The side files' new paths by their old ones.
    static QHash<QString, QString> followMove(const QString& from, const QString& to);
    // The path once the entry at `from` moved to `to`; nothing when it is not at or below it.
    static std::optional<QString> pathAfterMove(const QString& path, const QString& from, const QString& to);
    // Removes the side file and its entry while the record still vouches for it; true
    // when it is gone. A file put in its place since stays.
    static bool removeVouched(const QString& sidePath);

    static QString recordPath();

private:
    static bool matchesDisk(const QString& sidePath, const QJsonObject& entry);
    static bool isSound(const QString& sidePath, const QJsonValue& entry);
    // Nothing when the record is there but cannot be read: then it is not written over.
    static std::optional<QJsonObject> entriesOnDisk();
    static void store(const QJsonObject& entries);
    static void insert(const QString& sidePath, const QJsonObject& entry);
    static QString moveBeside(const QString& sidePath, const QString& movedDocument);
};
