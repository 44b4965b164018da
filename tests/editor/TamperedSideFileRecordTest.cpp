// A record of side files that names what the app never wrote as a side file: the
// editor's autosave, its quit write, its Save and its discard touch nothing outside the
// home and nothing of another document, and the damaged record is set aside.
#include "EditorTestSupport.h"

#include "editor/SideFileRecord.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/JsonFile.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ModalPanel.h"
#include "support/FileContents.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <functional>

namespace {

using ns::StringEncoding;

// What a place looks like, to tell that nothing changed it.
struct Look {
    // A default Look (type Other, no bytes, modified -1) is what lookAt gives for an empty place,
    // so a place that appears or disappears compares unequal.
    ns::FileAttributes::Type type = ns::FileAttributes::Type::Other;
    QByteArray bytes;
    qint64 modified = -1;
    bool operator==(const Look&) const = default;
};

// Records the type and modification time, plus the contents of a regular file or the target path
// of a symbolic link; other types compare on type and time only.
Look lookAt(const QString& path)
{
    const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(path);
    if (!attributes)
        return {};
    Look look{attributes->type, {}, attributes->modificationDate.toMSecsSinceEpoch()};
    if (attributes->type == ns::FileAttributes::Type::Regular) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            look.bytes = file.readAll();
    } else if (attributes->type == ns::FileAttributes::Type::SymbolicLink) {
        look.bytes = QFile::symLinkTarget(path).toUtf8();
    }
    return look;
}

// Declared ahead because TamperCase::make takes a TamperedRecord.
class TamperedRecord;

struct TamperCase {
    const char* label;
    // Makes the places and answers the record's key and document for them.
    std::function<QPair<QString, QString>(TamperedRecord&)> make;
    bool damaged;  // the record is set aside
};

void PrintTo(const TamperCase& tamper, std::ostream* out)
{
    *out << tamper.label;
}

class TamperedRecord : public EditorTest, public ::testing::WithParamInterface<TamperCase> {
public:
    using EditorTest::folder;
    using EditorTest::pathOf;
    using EditorTest::writeFile;

    // Removed along with its contents when the fixture is destroyed.
    QTemporaryDir outside;  // beside the home, not in it
    QString notes;
    QString victim;  // a file outside the home that a record could name

    void SetUp() override
    {
        EditorTest::SetUp();
        // Removes the record and any copy set aside as ".unreadable" by an earlier run, so the
        // damaged check below sees only this test's result.
        for (const QString& record : {QString(), QStringLiteral(".unreadable")})
            QFile::remove(SideFileRecord::recordPath() + record);
        // If outside were under the home, the checks on it would prove nothing.
        ASSERT_FALSE(outside.path().startsWith(ns::Container::home()));
        notes = writeFile(QStringLiteral("notes.txt"), QByteArray("abc"));
        victim = outside.filePath(QStringLiteral("victim.temp"));
        put(victim, "victim");
    }

    // The entry a side file written by the app would have, for what is at the key.
    static QJsonObject entryFor(const QString& key, const QString& document)
    {
        const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(key);
        if (!attributes || attributes->type != ns::FileAttributes::Type::Regular)
            return {{QStringLiteral("document"), document}, {QStringLiteral("reserved"), true}};
        return {{QStringLiteral("document"), document},
                {QStringLiteral("size"), qint64(attributes->size)},
                {QStringLiteral("modified"), attributes->modificationDate.toMSecsSinceEpoch()}};
    }
};

// damaged is false only for the link and FIFO rows, whose key is the document's own side-file
// place in the folder; every row still ends with the record vouching for nothing at the key.
const TamperCase tamperCases[] = {
    {"OutsideTheHome", [](TamperedRecord& t) { return qMakePair(t.victim, t.notes); }, true},
    {"Relative",
     [](TamperedRecord& t) {
         // With the current directory outside, the relative key "notes.temp" names a copy of the
         // victim there; the test restores the directory at its end.
         QDir::setCurrent(t.outside.path());
         QFile::copy(t.victim, QStringLiteral("notes.temp"));
         return qMakePair(QStringLiteral("notes.temp"), t.notes);
     },
     true},
    {"AnotherDocument",
     [](TamperedRecord& t) { return qMakePair(t.writeFile(QStringLiteral("report.txt"), "report"), t.notes); },
     true},
    {"AnotherDocumentsSideFile",
     [](TamperedRecord& t) { return qMakePair(t.writeFile(QStringLiteral("report.temp"), "report's"), t.notes); },
     true},
    {"TheDocumentItself", [](TamperedRecord& t) { return qMakePair(t.notes, t.notes); }, true},
    {"AnotherFolder",
     [](TamperedRecord& t) {
         // A notes.temp one folder above the test folder: the right name, but in the wrong
         // directory.
         const QString above = QFileInfo(t.folder()).dir().filePath(QStringLiteral("notes.temp"));
         put(above, "above");
         return qMakePair(above, t.notes);
     },
     true},
    {"ALinkToOutside",
     [](TamperedRecord& t) {
         QFile::link(t.victim, t.pathOf(QStringLiteral("notes.temp")));
         return qMakePair(t.pathOf(QStringLiteral("notes.temp")), t.notes);
     },
     false},
    {"AFolderLinkOnTheWay",
     [](TamperedRecord& t) {
         // "linked" is inside the home but points outside, so the key reaches the victim through a
         // folder link.
         QFile::link(t.outside.path(), t.pathOf(QStringLiteral("linked")));
         return qMakePair(t.pathOf(QStringLiteral("linked/victim.temp")), t.pathOf(QStringLiteral("linked/victim.txt")));
     },
     true},
    {"AFifo",
     [](TamperedRecord& t) {
         SpecialFiles::makeFifo(t.pathOf(QStringLiteral("notes.temp")));
         return qMakePair(t.pathOf(QStringLiteral("notes.temp")), t.notes);
     },
     false},
};

// The autosave at the first change and at a tick, the quit write, Save, and a discard.
TEST_P(TamperedRecord, NothingOutsideTheHomeOrOfAnotherDocumentIsWrittenOrRemoved)
{
    // Saved because the Relative row changes the current directory.
    const QString here = QDir::currentPath();
    const auto [key, document] = GetParam().make(*this);
    // The record holds only the single forged entry and is written readable by its owner only.
    ASSERT_TRUE(ns::JsonFile(SideFileRecord::recordPath(), ns::JsonFile::Access::OwnerOnly)
                    .write(QJsonObject{{key, entryFor(key, document)}}));
    // The outside entries, including hidden and system ones, together with each place in the
    // folder and the one above it, are recorded before the editor runs.
    const QStringList outsideBefore = QDir(outside.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    QHash<QString, Look> before;
    for (const QString& name : outsideBefore)
        before.insert(outside.filePath(name), lookAt(outside.filePath(name)));
    for (const QString& name : QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        before.insert(pathOf(name), lookAt(pathOf(name)));
    const QString above = QFileInfo(folder()).dir().filePath(QStringLiteral("notes.temp"));
    before.insert(above, lookAt(above));

    openText(notes, QStringLiteral("abc"), encodeObjOf(StringEncoding::UTF8));
    // No offer is expected here, so the wait only needs the kept-text question to be settled.
    ns::MainThread::waitUntil([this] { return !editor()->isKeptTextUnanswered(); });
    settle();
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty()) << "nothing is offered from what the app did not write";
    placeCaret(3);
    type(QStringLiteral("d"));
    settleWrites();
    type(QStringLiteral("e"));
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    settleWrites();
    // The returned path is checked below when it is not empty.
    const QString quitWrite = editor()->writeAutosaveNow();
    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    // After the save, an "f" is typed and then discarded, so the document must keep "abcde".
    type(QStringLiteral("f"));
    settleWrites();
    ns::NotificationCenter::defaultCenter().postNotificationName(TextEditViewController::unsaveNotification);
    settleWrites();
    QDir::setCurrent(here);

    EXPECT_EQ(readFile(notes), QByteArray("abcde")) << "the document holds what Save wrote";
    for (auto place = before.constBegin(); place != before.constEnd(); ++place) {
        // The document is skipped because Save is meant to change it.
        if (place.key() == notes)
            continue;
        EXPECT_TRUE(lookAt(place.key()) == place.value()) << "changed: " << place.key().toStdString();
    }
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), outsideBefore)
        << "nothing made or removed outside the home";
    if (!quitWrite.isEmpty()) {
        // Any quit write stays in the test folder under a name beginning with "notes".
        EXPECT_EQ(QFileInfo(quitWrite).absolutePath(), folder()) << quitWrite.toStdString();
        EXPECT_TRUE(QFileInfo(quitWrite).fileName().startsWith(QStringLiteral("notes")));
    }
    EXPECT_EQ(QFile::exists(SideFileRecord::recordPath() + QStringLiteral(".unreadable")), GetParam().damaged)
        << "a damaged record is kept aside for a look";
    // Whatever happened, the record ends up vouching for nothing at the forged key.
    EXPECT_FALSE(SideFileRecord::vouchesFor(key));
}

INSTANTIATE_TEST_SUITE_P(Records, TamperedRecord, ::testing::ValuesIn(tamperCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
