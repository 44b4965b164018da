#pragma once

#include <QJsonDocument>

#include <optional>

class InterfaceCaller;

// Told once, when the caller's request has ended.
class InterfaceCallerDelegate {
public:
    virtual ~InterfaceCallerDelegate() = default;

    // The parsed reply; nullopt when the request failed or the reply is no JSON.
    virtual void interfaceCallerEndWithData(InterfaceCaller& caller, const std::optional<QJsonDocument>& data) = 0;
};
