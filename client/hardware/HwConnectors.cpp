#include "client/hardware/HwConnectors.h"
#include "client/hardware/Hardwareclass.h"

std::shared_ptr<Hardwareclass> HwConnectors::Create(QString* error)
{
    if (!shared_) {
        HwCommandTable table;
        if (!table.Load(textFolder_, error))
            return nullptr;
        shared_ = std::make_shared<Hardwareclass>(std::move(table));
    }
    ++count_;
    return shared_;
}

void HwConnectors::Release()
{
    if (count_ <= 0)
        return;
    if (--count_ == 0)
        shared_.reset();
}
