#ifndef YUV420TOBGRA_H
#define YUV420TOBGRA_H

// 4:2:0 planar YUV to 32-bit BGRA (QImage::Format_RGB32, alpha 255) at the same size, giving
// exactly libswscale's pixels for the same conversion, twice as wide per step (AVX2).
//
// libswscale's special converter for this pair works in 16-bit fixed point: per pixel
//   Y' = ((y << 3) - yOffset) * yCoeff >> 16,  U' = (u << 3) - 1024,  V' = (v << 3) - 1024,
//   B = Y' + (U' * ub >> 16),  G = Y' + sat(U' * ug >> 16 + V' * vg >> 16),  R = Y' + (V' * vr >> 16),
// with signed saturation at each sum and the result clamped to 0..255. The coefficients come
// from the scaler's own colour-space details, and a small picture of every luma value over a
// grid of chroma pairs is converted both ways before this one is trusted: where the two ever
// differ, or the machine has no AVX2, accepts() is false and the caller keeps libswscale.
//
// Unlike libswscale's fast path, every row is written to its last pixel and not one byte further.

#include <cstdint>

struct SwsContext;

class Yuv420ToBgra
{
public:
    struct Coefficients
    {
        int16_t yOffset = 0, yCoeff = 0, ub = 0, ug = 0, vg = 0, vr = 0;
    };

    // The coefficients libswscale derives for a scaler's source range and colour space.
    static Coefficients fromScaler(SwsContext* scaler);

    // Sets up for pictures of this AVPixelFormat converted by libswscale with these flags;
    // accepts() tells whether this converter takes them. The check runs once a process for each
    // format (about 2 ms, mostly libswscale's own set-up); later calls only look its answer up.
    void prepare(int pixelFormat, int swsFlags);
    // Runs the check for both 4:2:0 formats ahead of the first picture; any thread.
    static void warmUp(int swsFlags);
    // Whether pictures of this format may be taken on this machine, before any check.
    static bool mayTake(int pixelFormat);
    // Pictures of the prepared format at this size: libswscale converts odd heights another way.
    bool accepts(int width, int height) const;

    // Converts planes of one picture (strides in bytes). Only after accepts() said yes.
    void convert(const uint8_t* const planes[3], const int strides[3], int width, int height, uint8_t* bgra,
                 int bgraStride) const;

    // The rows of any size with the given coefficients; only where hasVectorUnit() (AVX2).
    static void convertRows(const Coefficients& c, const uint8_t* const planes[3], const int strides[3], int width,
                            int height, uint8_t* bgra, int bgraStride);
    static bool hasVectorUnit();

private:
    Coefficients m_coefficients;
    int m_format = -1;
    int m_flags = -1;
    bool m_usable = false;
};

#endif // YUV420TOBGRA_H
