/*
 * Lets the user pick a text encoding from rows the caller supplies, each a name and a preview, and
 * reports the pick to a delegate that may refuse it. A row tap or Close goes through answer, which
 * asks selectEncoding while a target controller is set and otherwise didSelectEncoding or
 * didSelectEncodingCancel. The picker dismisses only if the answer was taken and the picker still
 * exists. A refused row gets the unusable marker and flashes red. Separately, viewDidAppear runs a
 * fixed-list pass on a detached thread, filling the show and result lists while the table keeps
 * showing avilableEncodes_.
 */
#include "viewer/EncodingsViewController.h"

#include "app/CommonFunction.h"
#include "app/ORVABiz.h"
#include "encoding/TextSizeLimit.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"


#include <thread>

namespace {

// Fixed-list previews keep at most this many characters of the decoded text, counted in QString
// units.
constexpr qsizetype fixedListPreviewLength = 150;
const QColor previewGrey = Qt::gray;
const QColor unsupportedRed = Qt::red;

// A red flash waits to turn back to grey; shared by every picker.
bool flashPending = false;

// Falls back to the system font at the same size when the registry has no font of that name.
QFont namedFont(const char* name, qreal size)
{
    return ui::FontRegistry::fontWithName(QString::fromLatin1(name), size).value_or(ui::FontRegistry::systemFont(size));
}

// The localized marker that makes a row unusable: isUnsupported compares a row's preview with it,
// so any preview equal to this text counts as unusable.
QString noSupportedEncodingText()
{
    return CommonFunction::localizationStringWithKey(QStringLiteral("NoSupportedEncoding"));
}

} // namespace

EncodingsViewController::EncodingsViewController(QObject* parent) : ui::ViewController(parent) {}

EncodingsViewController::~EncodingsViewController() = default;

void EncodingsViewController::loadView()
{
    ui::ViewController::loadView();
    ui::View* root = view();
    // The table fills the root view and resizes with it; this controller is both its data source
    // and its delegate.
    encodingsTableView_ = new ui::TableView(root->bounds());
    encodingsTableView_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    encodingsTableView_->setDataSource(this);
    encodingsTableView_->setDelegate(this);
    root->addSubview(encodingsTableView_);
    // The spinner starts at once and stays centred as the view resizes; the fixed-list pass stops
    // it when done, a row tap starts it again and a refusal stops it.
    activitor_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
    activitor_->setCenter(root->bounds().center());
    activitor_->setAutoresizingMask(ui::View::FlexibleLeftMargin | ui::View::FlexibleRightMargin
                                    | ui::View::FlexibleTopMargin | ui::View::FlexibleBottomMargin);
    activitor_->startAnimating();
    root->addSubview(activitor_);
}

void EncodingsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(ORVABiz::localizationStringWithKey(QStringLiteral("Encodings Title")));
    ORVABiz::setTitleForNav(this);
    // Close does not dismiss by itself: close() asks the delegate first, and answer dismisses only
    // when the delegate took an answer.
    auto* closeItem = new ui::BarButtonItem(ORVABiz::localizationStringWithKey(QStringLiteral("Close")), this,
                                            [this](ui::BarButtonItem*) { close(); });
    closeItem->setStyle(ui::BarButtonItem::Style::Done);
    closeItem->setTintColor(Qt::white);
    navigationItem()->setRightBarButtonItem(closeItem);
}

void EncodingsViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // The worker gets copies of the path and both lists and only a guarded pointer to the picker,
    // so it reads no members; if the picker is destroyed first, its posted callbacks find the
    // pointer null and do nothing.
    const QPointer<EncodingsViewController> self(this);
    const QString path = filePath_;
    const QList<ns::StringEncoding::Number> encodings = encodingsArray_;
    const QStringList names = encodingStringsArray_;
    // Detached, so nothing joins it: the thread ends when its pass over every encoding ends,
    // whether or not the picker still exists.
    std::thread([self, path, encodings, names] { showAvilableEncodings(self, path, encodings, names); }).detach();
}

bool EncodingsViewController::isUnsupported(const AvilableEncode& row)
{
    return row.text() == noSupportedEncodingText();
}

QString EncodingsViewController::detailText(const AvilableEncode& row)
{
    // An empty preview shows as a single asterisk, so the subtitle line is never blank.
    if (row.text().isEmpty())
        return QStringLiteral("*");
    QString text = row.text();
    // Newlines become spaces so a preview of several lines fits the one subtitle line, e.g. "a\nb"
    // shows as "a b".
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

int EncodingsViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // One row per entry the caller gave, not per result of the fixed-list pass.
    return int(avilableEncodes_.size());
}

ui::TableViewCell* EncodingsViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                  const ui::IndexPath& indexPath)
{
    // Fonts and the disclosure arrow are set only when a cell is made; text, colour and selection
    // style are set on every use because a reused cell may still be red from a flash or carry
    // another row's style.
    ui::TableViewCell* cell = tableView.dequeueReusableCellWithIdentifier(cellIdentifier);
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCell::Style::Subtitle, cellIdentifier);
        cell->setAccessoryType(ui::TableViewCell::AccessoryType::DisclosureIndicator);
        cell->textLabel()->setFont(namedFont("Helvetica-Bold", 14));
        cell->detailTextLabel()->setFont(namedFont("Helvetica", 12));
    }
    const AvilableEncode& row = avilableEncodes_.at(indexPath.row());
    cell->textLabel()->setText(row.encode().encodingName());
    cell->detailTextLabel()->setText(detailText(row));
    cell->detailTextLabel()->setTextColor(previewGrey);
    // Unusable rows get no selection highlight, but their taps still reach
    // didSelectRowAtIndexPath, which flashes them.
    cell->setSelectionStyle(isUnsupported(row) ? ui::TableViewCell::SelectionStyle::None
                                               : ui::TableViewCell::SelectionStyle::Default);
    // The preview is the file's own text: only its length goes to the log.
    NSLOG(QStringLiteral("encoding row %1: a preview of %2 characters")
              .arg(row.encode().encodingName())
              .arg(row.text().size()));
    return cell;
}

qreal EncodingsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return rowHeight;
}

qreal EncodingsViewController::heightForHeaderInSection(ui::TableView&, int)
{
    return 0;
}

ui::View* EncodingsViewController::viewForHeaderInSection(ui::TableView& tableView, int)
{
    auto* header = new ui::View(QRectF(0, 0, tableView.bounds().width(), 10));
    header->setBackgroundColor(Qt::transparent);
    return header;
}

void EncodingsViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const AvilableEncode& row = avilableEncodes_.at(indexPath.row());
    // An unusable row only flashes; it never reaches the delegate.
    if (isUnsupported(row)) {
        if (ui::TableViewCell* cell = tableView.cellForRowAtIndexPath(indexPath))
            flashUnsupported(cell->detailTextLabel());
        return;
    }
    // The spinner runs while the delegate answers, which can take a while when it decodes the
    // whole file.
    activitor_->startAnimating();
    // fromRow is true, so without a target controller the delegate's didSelectEncoding is asked.
    if (!answer(row.encode(), true))
        refuseRow(tableView, indexPath);
}

// The file does not decode in the row's encoding: the row says so from now on, and
// its preview flashes like any unusable row's.
void EncodingsViewController::refuseRow(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    activitor_->stopAnimating();
    // The stored preview is overwritten, so isUnsupported holds for this row from now on and
    // close() skips it too.
    AvilableEncode& row = avilableEncodes_[indexPath.row()];
    row.setText(noSupportedEncodingText());
    // The cell may be off screen; then only the stored row changes and the next
    // cellForRowAtIndexPath shows the marker.
    if (ui::TableViewCell* cell = tableView.cellForRowAtIndexPath(indexPath)) {
        cell->detailTextLabel()->setText(detailText(row));
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        flashUnsupported(cell->detailTextLabel());
    }
}

void EncodingsViewController::flashUnsupported(ui::Label* detail)
{
    // Every flash turns the label red at once, but only a flash made while none is pending
    // schedules the return to grey, and that timer greys only the label it captured; e.g. taps on
    // rows A then B within a second both turn red, and the timer greys A.
    detail->setTextColor(unsupportedRed);
    if (!flashPending) {
        const QPointer<EncodingsViewController> self(this);
        const QPointer<ui::Label> label(detail);
        ns::Scheduler::performAfterDelay(unsupportedFlashSeconds, [self, label] {
            // With the picker gone the flag is still cleared, so a later picker can schedule its
            // own return to grey.
            if (self)
                self->settingTextColor_unsupportText(label);
            else
                flashPending = false;
        });
    }
    // Set after scheduling; only the timer's callback clears it again.
    flashPending = true;
}

void EncodingsViewController::settingTextColor_unsupportText(ui::Label* detail)
{
    // The label arrives through a guarded pointer and is null if it was destroyed before the timer
    // fired.
    if (detail)
        detail->setTextColor(previewGrey);
    flashPending = false;
}

// The usable rows in list order until one is taken, else nothing.
void EncodingsViewController::close()
{
    // Rows are copied first because each answer runs the delegate, which may change the rows or
    // destroy the picker.
    const QPointer<EncodingsViewController> self(this);
    const QList<AvilableEncode> rows = avilableEncodes_;
    for (const AvilableEncode& row : rows) {
        // Usable rows are offered in list order; the first the delegate takes ends the loop, and
        // answer has already dismissed the picker.
        if (!isUnsupported(row) && answer(row.encode(), false))
            return;
        // The delegate may have destroyed the picker while answering; the loop then stops without
        // touching any member.
        if (!self)
            return;
    }
    // No row was taken, so nothing is offered; answer still dismisses only if the delegate returns
    // true.
    answer(std::nullopt, false);
}

// Dismisses the picker unless a row's encoding was refused; answers whether it was taken.
bool EncodingsViewController::answer(const std::optional<EncodeObj>& encode, bool fromRow)
{
    // Guarded because the delegate's call can destroy the picker; dismissal is skipped then.
    const QPointer<EncodingsViewController> self(this);
    // With no delegate at all, taken stays true and the picker just dismisses.
    bool taken = true;
    // With a target controller set, every answer goes to selectEncoding, whose default takes
    // anything.
    if (toViewController_) {
        if (delegate_)
            taken = delegate_->selectEncoding(encode, toViewController_);
    } else if (delegate_) {
        // The dereference only runs for fromRow answers, and the only fromRow caller,
        // didSelectRowAtIndexPath, always passes a row's encoding.
        taken = fromRow ? delegate_->didSelectEncoding(*encode) : delegate_->didSelectEncodingCancel(encode);
    }
    if (self && taken)
        dismissViewControllerAnimated(true);
    return taken;
}

void EncodingsViewController::showAvilableEncodings(const QString& path)
{
    // Runs the pass on the calling thread with the picker's own lists, where viewDidAppear copies
    // them to a worker.
    showAvilableEncodings(this, path, encodingsArray_, encodingStringsArray_);
}

void EncodingsViewController::showAvilableEncodings(QPointer<EncodingsViewController> picker, const QString& path,
                                                    const QList<ns::StringEncoding::Number>& encodings, const QStringList& names)
{
    for (qsizetype index = 0; index < encodings.size(); ++index) {
        const ns::StringEncoding::Number encoding = encodings.at(index);
        // value() gives an empty name where the name list is shorter than the encoding list,
        // instead of reading past its end.
        const QString name = names.value(index);
        // Each encoding reads the file again from disk; nothing carries over between iterations.
        const QString result = fixedListPreview(path, encoding);
        // Each result is posted on its own, so the table reloads once per encoding.
        ns::onMainThread([picker, encoding, name, result] {
            if (!picker)
                return;
            picker->appendFixedListResult(encoding, name, result);
            picker->refreshTableView();
        });
    }
    // A last post after the loop stops the spinner.
    ns::onMainThread([picker] {
        if (picker)
            picker->endActivitorAnimating();
    });
}

QString EncodingsViewController::fixedListPreview(const QString& path, ns::StringEncoding::Number encoding)
{
    // Reads at most TextSizeLimit::maximumTextBytes; a failed read and a failed decode both give
    // the unusable marker.
    const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path, TextSizeLimit::maximumTextBytes);
    const std::optional<QString> text = bytes ? ns::StringEncoding::decode(*bytes, encoding) : std::nullopt;
    // An empty decode also counts as unusable, so an empty file marks every encoding unusable.
    if (!text || text->isEmpty())
        return noSupportedEncodingText();
    // Keeps the first 150 characters, e.g. a 1000-character text gives its first 150; shorter text
    // is kept whole.
    return text->left(fixedListPreviewLength);
}

void EncodingsViewController::appendFixedListResult(ns::StringEncoding::Number encoding, const QString& name, const QString& result)
{
    // The three lists grow together, one entry per encoding, so the same index in each describes
    // the same encoding.
    showEncodingsArray_.append(encoding);
    showEncodingStringsArray_.append(name);
    resultsArray_.append(result);
}

void EncodingsViewController::refreshTableView()
{
    // The table is null until loadView has run, as when showAvilableEncodings(path) is called
    // before the view exists.
    if (encodingsTableView_)
        encodingsTableView_->reloadData();
}

void EncodingsViewController::endActivitorAnimating()
{
    if (activitor_)
        activitor_->stopAnimating();
}

QString EncodingsViewController::gb2312toutf8(const QByteArray& bytes)
{
    return ns::StringEncoding::decode(bytes, ns::StringEncoding::GB18030).value_or(QString());
}

void EncodingsViewController::encodingArray()
{
    using E = ns::StringEncoding;
    // NEXTSTEP, NonLossyASCII and Symbol have no converter here: they stay Invalid and
    // read nothing.
    const QList<std::pair<ns::StringEncoding::Number, const char*>> list{
        {E::ASCII, "ASCII"},
        {E::GB18030, "GB-2312"},
        {E::ISO2022JP, "ISO2022JP"},
        {E::ISO8859_1, "ISOLatin1"},
        {E::ISO8859_2, "ISOLatin2"},
        {E::EUCJP, "JapaneseEUC"},
        {E::MacRoman, "MacOSRoman"},
        {E::Invalid, "NEXTSTEP"},
        {E::Invalid, "NonLossyASCII"},
        {E::ShiftJIS, "ShiftJIS"},
        {E::Invalid, "Symbol"},
        {E::UTF16, "Unicode"},
        {E::UTF8, "UTF8"},
        {E::UTF16, "UTF16"},
        {E::UTF16BE, "UTF16BigEndian"},
        {E::UTF16LE, "UTF16LittleEndian"},
        {E::UTF32, "UTF32"},
        {E::UTF32BE, "UTF32BigEndian"},
        {E::UTF32LE, "UTF32LittleEndian"},
        {E::Windows1250, "WindowsCP1250"},
        {E::Windows1251, "WindowsCP1251"},
        {E::Windows1252, "WindowsCP1252"},
        {E::Windows1253, "WindowsCP1253"},
        {E::Windows1254, "WindowsCP1254"},
    };
    // Clearing first makes repeated calls replace the lists rather than append to them; both lists
    // always end the same length.
    encodingsArray_.clear();
    encodingStringsArray_.clear();
    for (const auto& [encoding, name] : list) {
        encodingsArray_.append(encoding);
        encodingStringsArray_.append(QString::fromLatin1(name));
    }
}
