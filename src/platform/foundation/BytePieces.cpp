/*
 * Holds a sequence of slices of byte arrays with their total size. Each slice keeps its QByteArray
 * beside its offset and length, so the views that pieces() makes stay backed. toByteArray() joins
 * the slices into one array.
 */
#include "platform/foundation/BytePieces.h"

namespace ns {

BytePieces::BytePieces(const QByteArray& bytes)
{
    append(bytes);
}

void BytePieces::append(const QByteArray& bytes, qsizetype from, qsizetype length)
{
    Q_ASSERT(from >= 0 && length >= 0 && from + length <= bytes.size());
    // Empty slices are never stored, so pieces() never yields an empty view.
    if (length == 0)
        return;
    pieces_.append({bytes, from, length});
    size_ += length;
}

void BytePieces::append(const BytePieces& more)
{
    for (const Piece& piece : more.pieces_)
        append(piece.owner, piece.from, piece.length);
}

QList<QByteArrayView> BytePieces::pieces() const
{
    QList<QByteArrayView> views;
    views.reserve(pieces_.size());
    for (const Piece& piece : pieces_)
        views.append(QByteArrayView(piece.owner).sliced(piece.from, piece.length));
    return views;
}

QByteArray BytePieces::toByteArray() const
{
    // A single slice spanning its whole array is returned as that array, without joining.
    if (pieces_.size() == 1 && pieces_.front().length == pieces_.front().owner.size())
        return pieces_.front().owner;
    QByteArray whole;
    whole.reserve(size_);
    for (const QByteArrayView piece : pieces())
        whole.append(piece);
    return whole;
}

} // namespace ns
