/*
 * Runs uchardet once over a whole sample and returns the charset name it settles on, with a
 * confidence when this build of the library reports one.
 */
#include "encoding/UniversalCharsetDetector.h"

#include <uchardet.h>

#include <memory>

CharsetDetector::Guess UniversalCharsetDetector::detect(const QByteArray& sample) const
{
    const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), &uchardet_delete);
    // A failed allocation or feed gives an empty guess.
    if (!detector || uchardet_handle_data(detector.get(), sample.constData(), size_t(sample.size())) != 0)
        return {};
    // Marks the end of input so the detector concludes.
    uchardet_data_end(detector.get());
    const QString name = QString::fromLatin1(uchardet_get_charset(detector.get()));
#ifdef QUILMET_UCHARDET_HAS_CONFIDENCE
    return {name, uchardet_get_confidence(detector.get(), 0)};
#else
    // This uchardet (0.0.7 and older) reports no confidence.
    return {name, std::nullopt};
#endif
}
