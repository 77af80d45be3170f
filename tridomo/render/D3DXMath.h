#pragma once
#include <array>
#include <cstddef>

// The matrix helpers the gauge drawing uses, with the conventions of the
// Direct3D helper library it was designed on: left-handed coordinates (z
// grows away from the viewer), row vectors (a point is transformed as the
// row vector times the matrix, so M1 x M2 applies M1 first), angles in
// radians, everything in single precision.
struct D3DXVECTOR3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const D3DXVECTOR3&) const = default;
};

struct D3DXQUATERNION {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

struct D3DXMATRIX {
    // m[row][column]
    std::array<std::array<float, 4>, 4> m{};
    float operator()(int row, int column) const { return m[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
    float& operator()(int row, int column) { return m[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
    bool operator==(const D3DXMATRIX&) const = default;
    // The 16 entries row by row: read as a column-major matrix by OpenGL, it
    // is the transpose, which turns the row-vector product into the
    // column-vector one.
    const float* Data() const { return &m[0][0]; }
};

D3DXMATRIX D3DXMatrixIdentity();
D3DXMATRIX D3DXMatrixMultiply(const D3DXMATRIX& a, const D3DXMATRIX& b);
D3DXMATRIX D3DXMatrixRotationZ(float angle);
D3DXMATRIX D3DXMatrixTranslation(float x, float y, float z);
D3DXMATRIX D3DXMatrixLookAtLH(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& up);
D3DXMATRIX D3DXMatrixPerspectiveFovLH(float fovy, float aspect, float zn, float zf);
// Turns first about z by roll, then about x by pitch, then about y by yaw.
D3DXQUATERNION D3DXQuaternionRotationYawPitchRoll(float yaw, float pitch, float roll);
D3DXMATRIX D3DXMatrixRotationQuaternion(const D3DXQUATERNION& q);
// Uniform scaling about the origin, then the rotation about the centre, then
// the translation.
D3DXMATRIX D3DXMatrixAffineTransformation(float scaling, const D3DXVECTOR3& rotationCenter,
                                          const D3DXQUATERNION& rotation, const D3DXVECTOR3& translation);
// The point as a row vector (w = 1) times the matrix, divided by w.
D3DXVECTOR3 D3DXVec3TransformCoord(const D3DXVECTOR3& v, const D3DXMATRIX& m);
