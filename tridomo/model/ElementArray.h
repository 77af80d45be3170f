#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "tridomo/model/clsShapes3D.h"

// The elements of one kind: a 0-based array of slots, each empty or owning
// one element. It always keeps at least one slot, so index 0 is usable before
// any count is set.
class ElementArray {
public:
    ElementArray() : slots_(1) {}
    ElementArray(const ElementArray& other);
    ElementArray& operator=(const ElementArray& other);
    ElementArray(ElementArray&&) noexcept = default;
    ElementArray& operator=(ElementArray&&) noexcept = default;

    int Size() const { return static_cast<int>(slots_.size()); }
    // Keeps the slots below n, releases those beyond, adds empty ones. n > 0.
    void Resize(int n);

    // The element at the index for a let: subscript (9) outside the array; an
    // empty slot receives a new element.
    clsShapes3D& Let(int index);
    // The element for a get: the same check; an empty slot reads as a new
    // element without one being made.
    const clsShapes3D& Get(int index) const;

    // The slot itself (nullptr when empty); subscript (9) outside.
    clsShapes3D* Slot(int index);
    const clsShapes3D* Slot(int index) const;
    void Put(int index, clsShapes3D element);
    void Empty(int index);

    bool operator==(const ElementArray& other) const;

private:
    void Check(int index) const;
    std::vector<std::unique_ptr<clsShapes3D>> slots_;
};
