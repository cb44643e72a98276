#include "platform/text/text_layout.h"

#include "platform/text/draw_text.h"

namespace plat::textlayout {
namespace {

int Width(const std::vector<int>& advances, size_t begin, size_t end) {
  int sum = 0;
  for (size_t i = begin; i < end; ++i) sum += advances[i];
  return sum;
}

// Never splits a surrogate pair: the second half has advance 0 and follows
// its first half.
bool IsSecondHalf(U16View text, size_t i) { return i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF; }

// Breaks one paragraph [begin, end) into lines no wider than the box: at the
// last space that fits, else between characters. Spaces at a break are
// dropped.
void BreakWords(U16View text, const std::vector<int>& advances, size_t begin, size_t end, int boxWidth,
                std::vector<Line>* lines) {
  size_t start = begin;
  while (true) {
    while (start < end && text[start] == u' ' && start != begin) ++start;
    Line line{start, start, false, 0};
    size_t lastSpace = 0;
    bool sawSpace = false;
    int width = 0;
    size_t i = start;
    for (; i < end; ++i) {
      if (text[i] == u' ') {
        lastSpace = i;
        sawSpace = true;
      }
      if (width + advances[i] > boxWidth && text[i] != u' ' && i > start && !IsSecondHalf(text, i)) break;
      width += advances[i];
    }
    if (i >= end) {
      line.end = end;
    } else if (sawSpace && lastSpace > start) {
      line.end = lastSpace;
    } else {
      line.end = i;  // one word wider than the box
    }
    size_t drawnEnd = line.end;
    while (drawnEnd > line.begin && text[drawnEnd - 1] == u' ') --drawnEnd;
    line.width = Width(advances, line.begin, drawnEnd);
    line.end = drawnEnd;
    lines->push_back(line);
    if (i >= end) return;
    start = sawSpace && lastSpace > start ? lastSpace + 1 : i;
  }
}

// Cuts a line that is wider than the box so that it and "..." fit.
void AddEllipsis(const std::vector<int>& advances, U16View text, int boxWidth, int ellipsisWidth, Line* line) {
  if (line->width <= boxWidth) return;
  int width = line->width;
  size_t end = line->end;
  while (end > line->begin && width + ellipsisWidth > boxWidth) {
    width -= advances[end - 1];
    --end;
    while (end > line->begin && IsSecondHalf(text, end)) {
      width -= advances[end - 1];
      --end;
    }
  }
  while (end > line->begin && text[end - 1] == u' ') width -= advances[--end];
  line->end = end;
  line->ellipsis = true;
  line->width = width + ellipsisWidth;
}

}  // namespace

std::vector<Line> Layout(U16View text, const std::vector<int>& advances, int boxWidth, uint32_t format,
                         int ellipsisWidth) {
  std::vector<Line> lines;
  // Paragraphs end at "\n" or "\r\n"; one line when DT_SINGLELINE.
  std::vector<std::pair<size_t, size_t>> paragraphs;
  if (format & DT_SINGLELINE) {
    paragraphs.emplace_back(0, text.size());
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == u'\n') {
        size_t end = i;
        if (end > start && text[end - 1] == u'\r') --end;
        paragraphs.emplace_back(start, end);
        start = i + 1;
      }
    }
  }
  const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  for (auto [begin, end] : paragraphs) {
    if (wrap && boxWidth > 0) {
      BreakWords(text, advances, begin, end, boxWidth, &lines);
    } else {
      lines.push_back(Line{begin, end, false, Width(advances, begin, end)});
    }
  }
  if (format & (DT_WORD_ELLIPSIS | DT_END_ELLIPSIS))
    for (Line& line : lines) AddEllipsis(advances, text, boxWidth, ellipsisWidth, &line);
  return lines;
}

}  // namespace plat::textlayout
