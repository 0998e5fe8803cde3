// SetRect.
#include "platform/win32/window.h"

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = {.left = left, .top = top, .right = right, .bottom = bottom};
  return TRUE;
}
