/*
 * Translates a pointer press by looking up the screen map's character under it; other keys pass
 * through unchanged.
 */
#include "engine/searchpress.h"

#include "engine/screenmap.h"
#include "platform/console.h"
#include "platform/keys.h"

int32_t searchKeyOf(int32_t key) {
  if (key != KEY_POINTER) return key;
  const PointerPress press = LastPointerPress();
  // Only where the press began counts; a nonzero character from either prompt is enough.
  const bool onPrompt = characterAt(SPACE_PROMPT, press.downX, press.downY) != 0 ||
                        characterAt(MOVE_NOW_PROMPT, press.downX, press.downY) != 0;
  return onPrompt ? KEY_SPACE : KEY_POINTER;
}
