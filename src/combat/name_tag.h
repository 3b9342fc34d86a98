// NameTag and TagOwner: a fighter's floating name tag as each side sees the other, so that
// neither includes the other's header. The fighter (combat/character.h) is a TagOwner: when it
// gets its leaderboard row it labels the NameTag on its own object, handing itself in. The
// name-tag component (presentation/hwp.h) is a NameTag: it draws the tag while the owner it was
// handed is in play.
//
//   if (NameTag* tag = GetComponent<NameTag>()) tag->Label("ANN", row.col, this, 43);
//   tag->Unlabel();
//   bool drawn = owner && owner->InPlay();   // a live leaderboard row and health above 0
//
// Depends on: core/mb.h.
#pragma once

#include "core/mb.h"

#include <string>

namespace nb {

class TagOwner : public MB {
  public:
    virtual bool InPlay() const = 0;

  protected:
    TagOwner() = default;
    TagOwner(const TagOwner& other) : MB(other) {}
    TagOwner& operator=(const TagOwner&) { return *this; }
};

class NameTag : public MB {
  public:
    // Shows `text` in `color` for `owner`; `unit` (pixels) sizes the pointer and the tag texts.
    virtual void Label(const std::string& text, Color color, TagOwner* owner, float unit) = 0;
    // Empties the text and folds the pointer away.
    virtual void Unlabel() = 0;

  protected:
    NameTag() = default;
    NameTag(const NameTag& other) : MB(other) {}
    NameTag& operator=(const NameTag&) { return *this; }
};

} // namespace nb
