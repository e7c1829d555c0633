#pragma once

namespace platform {
struct HttpResponse;
}

// Receives the answers of a request client. `response` carries the error
// (set on a connection failure or a time-out) and the body; `type` is the
// request code (MaxRequestType) of the request the answer belongs to.
// Implementers should be QObjects: the client then never calls a delegate
// that has been destroyed.
class MaxServerDataRequestDelegate
{
public:
    virtual ~MaxServerDataRequestDelegate() = default;
    virtual void completeRequest(const platform::HttpResponse &response, int type) = 0;
};
