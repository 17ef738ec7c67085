/*
 * Performs one GET on a fresh libcurl easy handle. httpGet() sets the options first, then blocks
 * in the transfer while libcurl hands the body to appendToBody(), and reads the status last.
 * serverInfoUrl() only joins strings.
 */
#include "game/app/http_get.h"

#include <curl/curl.h>

#include <memory>

namespace {
// May run several times for one reply, so it appends; returning a different count would make
// libcurl abort the transfer.
std::size_t appendToBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
}  // namespace

LHttpResult httpGet(const std::string& url, const LHttpOptions& options) {
    LHttpResult result;
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return result;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trustAnchorFile.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, options.trustAnchorFile.c_str());
    }
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Keeps libcurl from using signals for its timeouts, which matters when several threads call
    // this.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode code = curl_easy_perform(h);
    // Stays 0 when no response arrived. A 404 still fills the code and body but leaves ok false.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.responseCode);
    result.ok = code == CURLE_OK && result.responseCode >= 200 && result.responseCode < 300;
    return result;
}

std::string serverInfoUrl(const std::string& webApiBase) {
    std::string url = webApiBase;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/ISteamWebAPIUtil/GetServerInfo/V0001/";
}
