// Row kernels: the blend and scale rules of blend.h applied to runs of
// pixels, written per channel in 16-bit lanes so the compiler can work on
// many pixels at once. Each gives exactly the value of the spread form (the
// tests compare the two over random pixels).
//
// A run is `count` pixels. Destinations are contiguous (Step 2) or strided by
// a byte step, which is how a turned view walks the back buffer.
#pragma once

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace orvan::rows {

struct Fmt565 {
  static constexpr int kRedShift = 11;
  static constexpr int kGreenMax = 63;
};
struct Fmt555 {
  static constexpr int kRedShift = 10;
  static constexpr int kGreenMax = 31;
};

// d + floor((s - d) * a / 32) per channel; a 0..32.
template <class F>
inline uint16_t Mix(uint16_t s, uint16_t d, int a) {
  const int16_t sr = int16_t((s >> F::kRedShift) & 31), sg = int16_t((s >> 5) & F::kGreenMax), sb = int16_t(s & 31);
  const int16_t dr = int16_t((d >> F::kRedShift) & 31), dg = int16_t((d >> 5) & F::kGreenMax), db = int16_t(d & 31);
  const int16_t r = int16_t(dr + (int16_t((sr - dr) * a) >> 5));
  const int16_t g = int16_t(dg + (int16_t((sg - dg) * a) >> 5));
  const int16_t b = int16_t(db + (int16_t((sb - db) * a) >> 5));
  return uint16_t((r << F::kRedShift) | (g << 5) | b);
}

// floor(c * n / 32) per channel; n 0..32.
template <class F>
inline uint16_t Dim(uint16_t p, int n) {
  // Every product fits 16 bits (63 x 32), which lets the loops work in
  // 16-bit lanes.
  const uint16_t r = uint16_t(uint16_t(uint16_t((p >> F::kRedShift) & 31) * uint16_t(n)) >> 5);
  const uint16_t g = uint16_t(uint16_t(uint16_t((p >> 5) & F::kGreenMax) * uint16_t(n)) >> 5);
  const uint16_t b = uint16_t(uint16_t(uint16_t(p & 31) * uint16_t(n)) >> 5);
  return uint16_t((r << F::kRedShift) | (g << 5) | b);
}

inline uint16_t Load(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void Store(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// The colour in every pixel of the run.
inline void Fill(uint8_t* dst, int32_t step, int32_t count, uint16_t colour) {
  if (step == 2) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    if ((reinterpret_cast<uintptr_t>(d) & 2) && count > 0) {
      *d++ = colour;
      count--;
    }
    // Pairs of pixels as one 32-bit pattern: the C library's wide fill is the
    // fastest store loop there is.
    static_assert(sizeof(wchar_t) == 4);
    const uint32_t pair = uint32_t(colour) | (uint32_t(colour) << 16);
    wchar_t pattern;
    std::memcpy(&pattern, &pair, 4);
    std::wmemset(reinterpret_cast<wchar_t*>(d), pattern, size_t(count / 2));
    if (count & 1) d[count - 1] = colour;
    return;
  }
  for (int32_t i = 0; i < count; i++, dst += step) Store(dst, colour);
}

// The colour blended over every pixel of the run.
template <class F>
inline void FillBlend(uint8_t* dst, int32_t step, int32_t count, uint16_t colour, int a) {
  if (step == 2) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    for (int32_t i = 0; i < count; i++) d[i] = Mix<F>(colour, d[i], a);
    return;
  }
  for (int32_t i = 0; i < count; i++, dst += step) Store(dst, Mix<F>(colour, Load(dst), a));
}

// Contiguous dst[i] := src[i] at n/32 (src may be dst).
template <class F>
inline void Scale(uint16_t* dst, const uint16_t* src, uint32_t count, int n) {
  for (uint32_t i = 0; i < count; i++) dst[i] = Dim<F>(src[i], n);
}

// The source run (contiguous) into the destination run.
inline void Copy(uint8_t* dst, int32_t step, const uint16_t* src, int32_t count) {
  if (step == 2) {
    std::memcpy(dst, src, size_t(count) * 2);
    return;
  }
  for (int32_t i = 0; i < count; i++, dst += step) Store(dst, src[i]);
}

template <class F>
inline void Blend(uint8_t* dst, int32_t step, const uint16_t* src, int32_t count, int a) {
  if (step == 2) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    for (int32_t i = 0; i < count; i++) d[i] = Mix<F>(src[i], d[i], a);
    return;
  }
  for (int32_t i = 0; i < count; i++, dst += step) Store(dst, Mix<F>(src[i], Load(dst), a));
}

// Pixels equal to the key are left out; the others are copied (a 32) or
// blended.
template <class F>
inline void Keyed(uint8_t* dst, int32_t step, const uint16_t* src, int32_t count, uint16_t key, int a) {
  if (step == 2) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    if (a == 32) {
      for (int32_t i = 0; i < count; i++) d[i] = src[i] == key ? d[i] : src[i];
    } else {
      for (int32_t i = 0; i < count; i++) d[i] = src[i] == key ? d[i] : Mix<F>(src[i], d[i], a);
    }
    return;
  }
  for (int32_t i = 0; i < count; i++, dst += step) {
    if (src[i] == key) continue;
    Store(dst, a == 32 ? src[i] : Mix<F>(src[i], Load(dst), a));
  }
}

// Per-pixel alpha: a' = plane[i] * alpha / 32 (shifted); a' 0 leaves the
// pixel, 32 copies, others blend; with useKey, pixels equal to the key are
// left out too.
template <class F>
inline uint16_t PlanePixel(uint16_t s, uint16_t d, uint8_t q, int alpha, bool useKey, uint16_t key) {
  const int a = (int(q) * alpha) >> 5;
  const uint16_t mixed = a == 32 ? s : Mix<F>(s, d, a);
  return (a == 0 || (useKey && s == key)) ? d : mixed;
}

template <class F>
inline void Plane(uint8_t* dst, int32_t step, const uint16_t* src, const uint8_t* plane, int32_t count, int alpha,
                  bool useKey, uint16_t key) {
  if (step == 2) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    for (int32_t i = 0; i < count; i++) d[i] = PlanePixel<F>(src[i], d[i], plane[i], alpha, useKey, key);
    return;
  }
  for (int32_t i = 0; i < count; i++, dst += step) {
    Store(dst, PlanePixel<F>(src[i], Load(dst), plane[i], alpha, useKey, key));
  }
}

}  // namespace orvan::rows
