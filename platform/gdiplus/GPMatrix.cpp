/*
 * Holds a GDI+ matrix in a QTransform, going back to float only when elements or points are handed
 * out. The composing operations each build a transform of their own and pass it to Apply, which
 * checks the order and lets Combine multiply. An unknown order or a singular matrix is reported as
 * InvalidParameter and leaves the matrix as it was.
 */
#include "platform/gdiplus/GPMatrix.h"

#include <cmath>
#include <numbers>

TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : FTransform(m11, m12, m21, m22, dx, dy)
{
}

void TGPMatrix::GetElements(float elements[6]) const
{
    elements[0] = static_cast<float>(FTransform.m11());
    elements[1] = static_cast<float>(FTransform.m12());
    elements[2] = static_cast<float>(FTransform.m21());
    elements[3] = static_cast<float>(FTransform.m22());
    elements[4] = static_cast<float>(FTransform.dx());
    elements[5] = static_cast<float>(FTransform.dy());
}

Status TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    FTransform = QTransform(m11, m12, m21, m22, dx, dy);
    return SetStatus(Ok);
}

Status TGPMatrix::Reset()
{
    FTransform.reset();
    return SetStatus(Ok);
}

// For 90 degrees c is 0 and s is 1, so (1, 0) becomes (0, 1): clockwise where y points down.
QTransform TGPMatrix::Rotation(float angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return QTransform(c, s, -s, c, 0, 0);
}

// With a doubling as matrix and a shift by 10 as op, x = 1 gives (1 + 10) * 2 = 22 prepended and 1
// * 2 + 10 = 12 appended.
QTransform TGPMatrix::Combine(const QTransform& matrix, const QTransform& op, MatrixOrder order)
{
    // Row vectors: the left factor acts first.
    return order == MatrixOrderPrepend ? op * matrix : matrix * op;
}

Status TGPMatrix::Apply(const QTransform& op, MatrixOrder order)
{
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend) {
        return SetStatus(InvalidParameter);
    }
    FTransform = Combine(FTransform, op, order);
    return SetStatus(Ok);
}

Status TGPMatrix::Multiply(const TGPMatrix& matrix, MatrixOrder order)
{
    return Apply(matrix.FTransform, order);
}

Status TGPMatrix::Translate(float dx, float dy, MatrixOrder order)
{
    return Apply(QTransform::fromTranslate(dx, dy), order);
}

Status TGPMatrix::Scale(float sx, float sy, MatrixOrder order)
{
    return Apply(QTransform::fromScale(sx, sy), order);
}

Status TGPMatrix::Rotate(float angle, MatrixOrder order)
{
    return Apply(Rotation(angle), order);
}

Status TGPMatrix::RotateAt(float angle, const TGPPointF& center, MatrixOrder order)
{
    // Joined into one operation first, so that order places the whole turn before or after the
    // matrix, not its three steps singly.
    const QTransform op = QTransform::fromTranslate(-center.X, -center.Y) * Rotation(angle) *
                          QTransform::fromTranslate(center.X, center.Y);
    return Apply(op, order);
}

Status TGPMatrix::Shear(float shearX, float shearY, MatrixOrder order)
{
    return Apply(QTransform(1, shearY, shearX, 1, 0, 0), order);
}

Status TGPMatrix::Invert()
{
    bool invertible = false;
    // Qt returns the identity for a singular matrix, so the result waits in a local until it is
    // known to be real.
    const QTransform inverse = FTransform.inverted(&invertible);
    if (!invertible) {
        return SetStatus(InvalidParameter);
    }
    FTransform = inverse;
    return SetStatus(Ok);
}

Status TGPMatrix::TransformPoints(std::span<TGPPointF> points) const
{
    for (TGPPointF& p : points) {
        const QPointF mapped = FTransform.map(p.ToQPointF());
        p = TGPPointF{static_cast<float>(mapped.x()), static_cast<float>(mapped.y())};
    }
    return SetStatus(Ok);
}

Status TGPMatrix::TransformVectors(std::span<TGPPointF> points) const
{
    for (TGPPointF& p : points) {
        // DX and DY are left out: a vector has no position. The new value is complete before p is
        // assigned, so both sums read the old X and Y.
        p = TGPPointF{static_cast<float>(p.X * FTransform.m11() + p.Y * FTransform.m21()),
                      static_cast<float>(p.X * FTransform.m12() + p.Y * FTransform.m22())};
    }
    return SetStatus(Ok);
}
