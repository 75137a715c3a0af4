// The preview layer of the native build: records what a device context would receive.
#include "graphics/preview_native.h"
#include <cstddef>
#include "graphics/flush.h"
#include "views/window_buffer.h"

PreviewBlitRecord LastPreviewBlit;
std::vector<PreviewBlitRecord>* PreviewBlitLog = nullptr;

int BlitCellPreview(void* dc, int x, int y, const uint32_t* pixels, int w, int h, int destW,
                    int destH, int direct) {
  // A cell block may be at most 64 x 32 source pixels.
  if (!dc || !pixels || w <= 0 || h <= 0 || w > 64 || h > 32) return 1;
  int small = w <= 32 && h <= 16;
  // Unless it is an unscaled direct blit, the cell DC matching the size must exist: dc1 for up to
  // 32 x 16, otherwise dc2.
  if (!(direct && destW == w && destH == h) && !(small ? CellDrawing.dc1 : CellDrawing.dc2))
    return 1;
  PreviewBlitRecord& r = LastPreviewBlit;
  r.dc = dc, r.x = x, r.y = y, r.destW = destW, r.destH = destH, r.direct = direct;
  r.pixels.assign((size_t)destW * destH, 0);
  for (int ty = 0; ty < destH; ty++)
    for (int tx = 0; tx < destW; tx++) {
      // Nearest-pixel scaling with the source rows turned over. For example, w = 32, h = 16, destW
      // = 64: tx = 5 takes sx = 2, and ty = 0 takes source row 15.
      int sx = tx * w / destW, sy = ty * h / destH;  // row from the top
      r.pixels[(size_t)ty * destW + tx] = pixels[(size_t)(h - 1 - sy) * w + sx];
    }
  r.count++;
  if (PreviewBlitLog) PreviewBlitLog->push_back(r);
  return 0;
}
