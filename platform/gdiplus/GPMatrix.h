#pragma once

// An affine 3 x 2 matrix of GDI+: points are row vectors, (x, y) becomes
// (x M11 + y M21 + DX, x M12 + y M22 + DY). Prepending an operation makes it
// act before the matrix, appending after it.

#include "platform/gdiplus/GPStatus.h"
#include "platform/gdiplus/GdiPlusTypes.h"

#include <QTransform>

#include <span>

class TGPMatrix : public TGPStatus {
public:
    TGPMatrix() = default;
    TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    explicit TGPMatrix(const QTransform& transform) : FTransform(transform) {}

    // M11, M12, M21, M22, DX, DY.
    void GetElements(float elements[6]) const;
    Status SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float OffsetX() const { return static_cast<float>(FTransform.dx()); }
    float OffsetY() const { return static_cast<float>(FTransform.dy()); }

    Status Reset();
    Status Multiply(const TGPMatrix& matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on a screen whose y axis points down.
    Status Rotate(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(float angle, const TGPPointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(float shearX, float shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();

    Status TransformPoints(std::span<TGPPointF> points) const;
    Status TransformVectors(std::span<TGPPointF> points) const;

    bool IsInvertible() const { return FTransform.isInvertible(); }
    bool IsIdentity() const { return FTransform.isIdentity(); }
    bool Equals(const TGPMatrix& other) const { return FTransform == other.FTransform; }

    const QTransform& ToQTransform() const { return FTransform; }

    // The transforms of the operations above, to combine with others.
    static QTransform Rotation(float angle);
    static QTransform Combine(const QTransform& matrix, const QTransform& op, MatrixOrder order);

private:
    Status Apply(const QTransform& op, MatrixOrder order);

    QTransform FTransform;
};
