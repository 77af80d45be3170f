#include "tridomo/model/ElementArray.h"

#include "common/classic/RuntimeError.h"

namespace {
const clsShapes3D kFreshElement;
}

ElementArray::ElementArray(const ElementArray& other) { *this = other; }

ElementArray& ElementArray::operator=(const ElementArray& other)
{
    if (this == &other)
        return *this;
    std::vector<std::unique_ptr<clsShapes3D>> copy(other.slots_.size());
    for (size_t i = 0; i < copy.size(); ++i)
        if (other.slots_[i])
            copy[i] = std::make_unique<clsShapes3D>(*other.slots_[i]);
    slots_ = std::move(copy);
    return *this;
}

void ElementArray::Resize(int n)
{
    if (n > 0)
        slots_.resize(static_cast<size_t>(n));
}

void ElementArray::Check(int index) const
{
    if (index < 0 || index >= Size())
        throw RuntimeError(ErrSubscript);
}

clsShapes3D& ElementArray::Let(int index)
{
    Check(index);
    auto& slot = slots_[static_cast<size_t>(index)];
    if (!slot)
        slot = std::make_unique<clsShapes3D>();
    return *slot;
}

const clsShapes3D& ElementArray::Get(int index) const
{
    Check(index);
    const auto& slot = slots_[static_cast<size_t>(index)];
    return slot ? *slot : kFreshElement;
}

clsShapes3D* ElementArray::Slot(int index)
{
    Check(index);
    return slots_[static_cast<size_t>(index)].get();
}

const clsShapes3D* ElementArray::Slot(int index) const
{
    Check(index);
    return slots_[static_cast<size_t>(index)].get();
}

void ElementArray::Put(int index, clsShapes3D element)
{
    Check(index);
    slots_[static_cast<size_t>(index)] = std::make_unique<clsShapes3D>(std::move(element));
}

void ElementArray::Empty(int index)
{
    Check(index);
    slots_[static_cast<size_t>(index)].reset();
}

bool ElementArray::operator==(const ElementArray& other) const
{
    if (slots_.size() != other.slots_.size())
        return false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const clsShapes3D* a = slots_[i].get();
        const clsShapes3D* b = other.slots_[i].get();
        if (!a != !b)
            return false;
        if (a && !(*a == *b))
            return false;
    }
    return true;
}
