#include "tridomo/render/D3DXMath.h"

#include <cmath>

namespace {

D3DXVECTOR3 Subtract(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

D3DXVECTOR3 Normalize(const D3DXVECTOR3& v)
{
    const float length = std::sqrt(Dot(v, v));
    if (length == 0)
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

D3DXMATRIX D3DXMatrixIdentity()
{
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        r(i, i) = 1;
    return r;
}

D3DXMATRIX D3DXMatrixMultiply(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r(i, j) = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
    return r;
}

D3DXMATRIX D3DXMatrixRotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    D3DXMATRIX r = D3DXMatrixIdentity();
    r(0, 0) = c;
    r(0, 1) = s;
    r(1, 0) = -s;
    r(1, 1) = c;
    return r;
}

D3DXMATRIX D3DXMatrixTranslation(float x, float y, float z)
{
    D3DXMATRIX r = D3DXMatrixIdentity();
    r(3, 0) = x;
    r(3, 1) = y;
    r(3, 2) = z;
    return r;
}

D3DXMATRIX D3DXMatrixLookAtLH(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& up)
{
    const D3DXVECTOR3 zaxis = Normalize(Subtract(at, eye));
    const D3DXVECTOR3 xaxis = Normalize(Cross(up, zaxis));
    const D3DXVECTOR3 yaxis = Cross(zaxis, xaxis);
    D3DXMATRIX r;
    r(0, 0) = xaxis.x;
    r(1, 0) = xaxis.y;
    r(2, 0) = xaxis.z;
    r(0, 1) = yaxis.x;
    r(1, 1) = yaxis.y;
    r(2, 1) = yaxis.z;
    r(0, 2) = zaxis.x;
    r(1, 2) = zaxis.y;
    r(2, 2) = zaxis.z;
    r(3, 0) = -Dot(xaxis, eye);
    r(3, 1) = -Dot(yaxis, eye);
    r(3, 2) = -Dot(zaxis, eye);
    r(3, 3) = 1;
    return r;
}

D3DXMATRIX D3DXMatrixPerspectiveFovLH(float fovy, float aspect, float zn, float zf)
{
    const float yScale = 1.0f / std::tan(fovy / 2);
    const float xScale = yScale / aspect;
    D3DXMATRIX r;
    r(0, 0) = xScale;
    r(1, 1) = yScale;
    r(2, 2) = zf / (zf - zn);
    r(2, 3) = 1;
    r(3, 2) = -zn * zf / (zf - zn);
    return r;
}

D3DXQUATERNION D3DXQuaternionRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const float sy = std::sin(yaw / 2), cy = std::cos(yaw / 2);
    const float sp = std::sin(pitch / 2), cp = std::cos(pitch / 2);
    const float sr = std::sin(roll / 2), cr = std::cos(roll / 2);
    D3DXQUATERNION q;
    q.x = cy * sp * cr + sy * cp * sr;
    q.y = sy * cp * cr - cy * sp * sr;
    q.z = cy * cp * sr - sy * sp * cr;
    q.w = cy * cp * cr + sy * sp * sr;
    return q;
}

D3DXMATRIX D3DXMatrixRotationQuaternion(const D3DXQUATERNION& q)
{
    D3DXMATRIX r = D3DXMatrixIdentity();
    r(0, 0) = 1 - 2 * (q.y * q.y + q.z * q.z);
    r(0, 1) = 2 * (q.x * q.y + q.z * q.w);
    r(0, 2) = 2 * (q.x * q.z - q.y * q.w);
    r(1, 0) = 2 * (q.x * q.y - q.z * q.w);
    r(1, 1) = 1 - 2 * (q.x * q.x + q.z * q.z);
    r(1, 2) = 2 * (q.y * q.z + q.x * q.w);
    r(2, 0) = 2 * (q.x * q.z + q.y * q.w);
    r(2, 1) = 2 * (q.y * q.z - q.x * q.w);
    r(2, 2) = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

D3DXMATRIX D3DXMatrixAffineTransformation(float scaling, const D3DXVECTOR3& rotationCenter,
                                          const D3DXQUATERNION& rotation, const D3DXVECTOR3& translation)
{
    D3DXMATRIX r = D3DXMatrixIdentity();
    for (int i = 0; i < 3; ++i)
        r(i, i) = scaling;
    r = D3DXMatrixMultiply(r, D3DXMatrixTranslation(-rotationCenter.x, -rotationCenter.y, -rotationCenter.z));
    r = D3DXMatrixMultiply(r, D3DXMatrixRotationQuaternion(rotation));
    r = D3DXMatrixMultiply(r, D3DXMatrixTranslation(rotationCenter.x, rotationCenter.y, rotationCenter.z));
    return D3DXMatrixMultiply(r, D3DXMatrixTranslation(translation.x, translation.y, translation.z));
}

D3DXVECTOR3 D3DXVec3TransformCoord(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    float out[4];
    for (int j = 0; j < 4; ++j)
        out[j] = v.x * m(0, j) + v.y * m(1, j) + v.z * m(2, j) + m(3, j);
    if (out[3] == 0)
        return {out[0], out[1], out[2]};
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}
