#pragma once
#include <QStringList>
#include "common/hardware/HardwareMembers.h"
#include "platform/hwrpc/FakeHwLink.h"

// The fake client with members by name: answers read-backs and lists the
// commands called as "MEMBER" or "MEMBER value".
class McpTestLink : public FakeHwLink {
public:
    void Answer(const char* member, const HwValue& value)
    {
        answers[Hardware::DispatchIdOfName(QString::fromLatin1(member))] = value;
    }
    QStringList Commands() const
    {
        QStringList out;
        for (const HwRequest& r : calls) {
            const int i = Hardware::IndexOfDispatchId(r.member);
            const Hardware::Member& m = Hardware::Members()[static_cast<size_t>(i)];
            if (m.kind == Hardware::MemberKind::ReadBack)
                continue;
            QString line = QString::fromLatin1(m.name);
            if (const auto* f = std::get_if<float>(&r.argument))
                line += " " + QString::number(static_cast<double>(*f));
            else if (const auto* n = std::get_if<int16_t>(&r.argument))
                line += " i" + QString::number(*n);
            out.append(line);
        }
        return out;
    }
};
