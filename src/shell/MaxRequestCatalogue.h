#pragma once

#include <QString>
#include <QStringList>

// The address template of every request code and the request-record keys
// that fill its "%@" places after the base address, in template order.
class MaxRequestCatalogue
{
public:
    struct Entry
    {
        int code = -1;
        const char *templ = nullptr;   // "%@/rest/broker/updateBroker?id=%@&name=%@"
        QStringList keys;              // record keys in template order
        bool post = false;             // upload road (multipart POST, no account parameters)
    };

    static constexpr int kCount = 58;

    // The entry of `code`, or nullptr for a code without a template.
    static const Entry *entry(int code);
    static bool isPost(int code);
    // Code 54 goes out without the account parameters.
    static bool carriesAccount(int code);
};
