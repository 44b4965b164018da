#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace ns {

// Bytes held as a row of pieces, each a stretch of a byte array that it shares: a large
// file made of the bytes it was read from and a small change is written without putting
// it together first. The arrays are shared, never changed, so any thread may write them.
class BytePieces {
public:
    BytePieces() = default;
    // One piece, the whole array; implicit, so that a whole array is written as it is.
    BytePieces(const QByteArray& bytes);

    void append(const QByteArray& bytes) { append(bytes, 0, bytes.size()); }
    // The stretch [from, from + length) of the array.
    void append(const QByteArray& bytes, qsizetype from, qsizetype length);
    void append(const BytePieces& more);

    qsizetype size() const { return size_; }
    QList<QByteArrayView> pieces() const;
    QByteArray toByteArray() const;

private:
    struct Piece {
        QByteArray owner;
        qsizetype from = 0;
        qsizetype length = 0;
    };
    QList<Piece> pieces_;
    qsizetype size_ = 0;
};

} // namespace ns
