// The client's "Options" command: it hands the option library its local database, its session, the
// working defaults and the scheme in force, shows the options dialog, and when the dialog reports a
// save takes the values back: the working defaults, the start-up caption and the scheme, which the
// windows opened afterwards wear (the open ones are not restyled).
#pragma once

#include "clsoption.h"
#include "optiondatacenter.h"

#include <memory>

class QWidget;

namespace qv::client {

class ClientStartUp;

class ClientOptions : private options::ClsOptionListener {
public:
    // startUp (its local database, session and settings) must outlive this object.
    explicit ClientOptions(ClientStartUp& startUp);
    ~ClientOptions() override;
    ClientOptions(const ClientOptions&) = delete;
    ClientOptions& operator=(const ClientOptions&) = delete;

    // Shows the dialog over owner; false when it could not be shown (a page failed to load and said
    // why).
    bool ShowOption(QWidget* owner);

private:
    void OptionSuccess(options::Enum_OpitonSuccess Option_Success) override;

    ClientStartUp& m_startUp;
    std::unique_ptr<options::ProxyOptionDataCenter> m_session;
    options::ClsOption m_option;
};

} // namespace qv::client
