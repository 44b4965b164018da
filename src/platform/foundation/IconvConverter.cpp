/*
 * Converts between QString's UTF-16 units and a named charset through iconv, with an iconv handle
 * opened for each call and closed by its owner. toText turns bytes into native-order UTF-16 and
 * rebuilds the string from whole units; fromText feeds the string's units the other way. Both give
 * the whole buffer to convert, which grows its output on demand and then flushes any shift state.
 */
#include "platform/foundation/IconvConverter.h"

#include <QSysInfo>

#include <cerrno>
#include <iconv.h>

namespace ns {

namespace {

// QString's own units, in this machine's byte order.
const char* nativeUtf16()
{
    // Naming the byte order keeps iconv from writing or expecting a byte-order mark.
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (isOpen())
            iconv_close(descriptor_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // iconv_open reports failure as iconv_t(-1), which the destructor must not close.
    bool isOpen() const { return descriptor_ != iconv_t(-1); }

    // Converts all the input and returns the shift sequence to the initial state;
    // fails on any invalid, cut-short or unrepresentable character.
    std::optional<QByteArray> convert(const char* input, size_t inputSize)
    {
        // The first output size is four bytes for each input byte plus a margin; on E2BIG the
        // buffer doubles and the loop resumes where iconv stopped, since in, inLeft and produced
        // have already advanced.
        QByteArray output(qsizetype(inputSize) * 4 + 16, Qt::Uninitialized);
        auto* in = const_cast<char*>(input);
        size_t inLeft = inputSize;
        size_t produced = 0;
        for (;;) {
            // The write position is taken afresh from output.data() on each pass, because a resize
            // may move the buffer.
            char* out = output.data() + produced;
            size_t outLeft = size_t(output.size()) - produced;
            const size_t result = inLeft > 0 ? iconv(descriptor_, &in, &inLeft, &out, &outLeft)
                                             : iconv(descriptor_, nullptr, nullptr, &out, &outLeft);
            produced = size_t(output.size()) - outLeft;
            if (result == size_t(-1) && errno == E2BIG) {
                output.resize(output.size() * 2);
                continue;
            }
            // Any other failure (an invalid, unrepresentable or cut-short character) fails the
            // whole conversion, and so does a nonzero count of irreversible conversions.
            if (result != 0)
                return std::nullopt;
            if (inLeft == 0 && in != nullptr) {
                in = nullptr;  // input done: flush the shift state next
                continue;
            }
            // Reached only after a successful flush, so output holds the converted bytes and any
            // closing shift sequence.
            output.truncate(qsizetype(produced));
            return output;
        }
    }

private:
    iconv_t descriptor_;
};

} // namespace

bool IconvConverter::opens(const char* charsetName)
{
    // Both directions must open, since toText and fromText each use their own.
    return IconvHandle(nativeUtf16(), charsetName).isOpen() && IconvHandle(charsetName, nativeUtf16()).isOpen();
}

std::optional<QString> IconvConverter::toText(QByteArrayView bytes, const char* charsetName)
{
    // Empty input gives an empty, non-null string without opening iconv.
    if (bytes.isEmpty())
        return QStringLiteral("");
    IconvHandle handle(nativeUtf16(), charsetName);
    if (!handle.isOpen())
        return std::nullopt;
    const std::optional<QByteArray> units = handle.convert(bytes.data(), size_t(bytes.size()));
    // An odd byte count cannot form whole UTF-16 units, so it is treated as a failure.
    if (!units || units->size() % 2 != 0)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(units->constData()), units->size() / 2);
}

std::optional<QByteArray> IconvConverter::fromText(const QString& text, const char* charsetName)
{
    IconvHandle handle(charsetName, nativeUtf16());
    if (!handle.isOpen())
        return std::nullopt;
    // Each QChar is two bytes, so the input size is the unit count times two.
    return handle.convert(reinterpret_cast<const char*>(text.utf16()), size_t(text.size()) * 2);
}

} // namespace ns
