#include "editor/core/CountBox.h"
#include "editor/core/IndexCheck.h"

CountStep CountStep::For(const QString& text, int16_t count)
{
    const std::optional<int16_t> n = NumberBox::Int16(text);
    if (!n)
        return {};
    const int c = count;
    if (*n > c + 1)
        return {Action::SetText, static_cast<int16_t>(c + 1)};
    if (*n < c - 1)
        return {Action::SetText, static_cast<int16_t>(c - 1)};
    if (*n == c)
        return {};
    if (*n == c + 1)
        return {Action::Add, 0};
    // Below no elements there is nothing to remove.
    if (c <= 0)
        return {Action::SetText, static_cast<int16_t>(c)};
    return {Action::Remove, 0};
}
