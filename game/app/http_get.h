// One blocking HTTP GET over libcurl. The peer's certificate and host name are verified
// (against the system's trust store unless a trust anchor file is given), and both connecting
// and the whole transfer have time limits. Any thread; it blocks its caller.
#pragma once

#include <string>

struct LHttpOptions {
    std::string trustAnchorFile;  // PEM certificates; empty: the system's store
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
};

struct LHttpResult {
    bool ok = false;  // the transfer completed with a 2xx status
    long responseCode = 0;
    std::string body;
};

LHttpResult httpGet(const std::string& url, const LHttpOptions& options = {});

// The platform web API's server-information request on a configured base ("https://host").
std::string serverInfoUrl(const std::string& webApiBase);

// Where the platform's web API is reached: a setting, the public endpoint unless changed. The
// online exit asks it for the server information.
struct LWebApi {
    std::string base = "https://api.steampowered.com";

    std::string serverInfoUrl() const { return ::serverInfoUrl(base); }
};
