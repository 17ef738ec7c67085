/*
 * Fetches over real TLS from a one-connection server run on a thread of its own, checking when
 * httpGet reports success. The fixture makes a fresh certificate and writes it out as the trust
 * anchor; each case then starts a server with a certificate, a status and a silent flag, and calls
 * httpGet with that server's address. Trust, host name, status and time limit are each made to
 * fail in a case of their own, next to one case where all hold. The last test needs no network and
 * checks how the server info address is joined.
 */
#include "game/app/http_get.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// A key and a self-signed certificate for the names, made for the test.
struct TestCertificate {
    explicit TestCertificate(const char* names = "DNS:localhost,IP:127.0.0.1") {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, the version that may carry the
        // extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until a day from now, so a check made right after the making
        // never finds the certificate not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer equal to subject makes the certificate self-signed, so it can serve both as the
        // server's certificate and as the anchor that vouches for it.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, names},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // The certificate takes a copy of the extension, so this one still has to be freed
            // here.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers the names, dates, key and extensions, so signing comes after all of
        // them; a field changed later would make it invalid.
        X509_sign(cert, key, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    void writePem(const std::filesystem::path& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
    }

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

// One connection on 127.0.0.1: answers a GET over TLS with the status and body, or (silent)
// accepts the connection and never says anything until the client gives up.
class TlsTestServer {
public:
    TlsTestServer(const TestCertificate& certificate, int status, bool silent) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the system picks a free one; getsockname reads it back
        // for url(). Cases running side by side therefore don't compete for a fixed port.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx_, certificate.cert);
        SSL_CTX_use_PrivateKey(ctx_, certificate.key);
        // The thread starts last because serve() uses the listener and the TLS context, which must
        // both be ready by then.
        thread_ = std::thread([this, status, silent] { serve(status, silent); });
    }
    // Shutting the listener down wakes an accept that is still waiting, for a case whose client
    // never connected; serve() then returns and the join can finish. The context is freed only
    // after the join, since the thread may be using it until then.
    ~TlsTestServer() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
        SSL_CTX_free(ctx_);
    }
    std::string url() const { return "https://localhost:" + std::to_string(port_) + "/info"; }

private:
    void serve(int status, bool silent) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        if (silent) {
            char byte;
            // Discards what the client sends, its TLS greeting included, and ends when recv
            // returns 0 on a closed connection or a negative value on an error.
            while (recv(client, &byte, 1, 0) > 0) {
            }
        } else {
            SSL* ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, client);
            // A client that refuses the certificate breaks off the handshake, so no request is
            // read and no answer is sent.
            if (SSL_accept(ssl) == 1) {
                std::string request;
                char buffer[512];
                int n;
                // A request may arrive in several pieces; the blank line marks the end of a GET's
                // headers, and a failed or closed read ends the loop too.
                while (request.find("\r\n\r\n") == std::string::npos &&
                       (n = SSL_read(ssl, buffer, sizeof buffer)) > 0) {
                    request.append(buffer, std::size_t(n));
                }
                // The length of 5 matches "hello", so the client can tell that the body is
                // complete whatever the status is.
                const std::string response = "HTTP/1.1 " + std::to_string(status) +
                                             " X\r\nContent-Length: 5\r\nConnection: "
                                             "close\r\n\r\nhello";
                SSL_write(ssl, response.data(), int(response.size()));
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
        }
        close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    SSL_CTX* ctx_ = nullptr;
    std::thread thread_;
};

class HttpGet : public ::testing::Test {
protected:
    // The server may write to a connection the client has already dropped.
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    void SetUp() override {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        // CTest runs the cases side by side: each gets a folder of its own.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
                  ("HttpGet_" + name + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        anchor_ = folder_ / "anchor.pem";
        certificate_.writePem(anchor_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Options that name the fixture's anchor file. The path is fixed but the content is read
    // later, so a case may overwrite the file first.
    LHttpOptions trusting() const {
        LHttpOptions options;
        options.trustAnchorFile = anchor_.string();
        return options;
    }

    TestCertificate certificate_;
    std::filesystem::path folder_, anchor_;
};

TEST_F(HttpGet, SucceedsWithTheTrustAnchor) {
    TlsTestServer server(certificate_, 200, false);
    const LHttpResult result = httpGet(server.url(), trusting());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.responseCode, 200);
    EXPECT_EQ(result.body, "hello");
}

// The system's store does not know the test's certificate.
TEST_F(HttpGet, RefusesAnUntrustedCertificate) {
    TlsTestServer server(certificate_, 200, false);
    // Default options leave the anchor out. The certificate does name localhost, so the missing
    // trust is the only ground for refusal.
    const LHttpResult result = httpGet(server.url());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.empty());
}

// A trusted certificate made out for another name.
TEST_F(HttpGet, RefusesAHostTheCertificateDoesNotName) {
    const TestCertificate elsewhere("DNS:elsewhere.example");
    // Replacing the anchor makes this certificate trusted, which leaves the host name as the only
    // thing that can fail: the address says localhost, the certificate elsewhere.example.
    elsewhere.writePem(anchor_);
    TlsTestServer server(elsewhere, 200, false);
    EXPECT_FALSE(httpGet(server.url(), trusting()).ok);
}

TEST_F(HttpGet, ACompletedTransferWithAnErrorStatusIsNoSuccess) {
    TlsTestServer server(certificate_, 404, false);
    const LHttpResult result = httpGet(server.url(), trusting());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.responseCode, 404);
}

TEST_F(HttpGet, GivesUpOnASilentServer) {
    TlsTestServer server(certificate_, 200, true);
    LHttpOptions options = trusting();
    // The silent server never answers the handshake, so only this limit of 200 ms ends the call;
    // the client's closing then releases the server's thread for the join.
    options.totalTimeoutMs = 200;
    EXPECT_FALSE(httpGet(server.url(), options).ok);
}

// A base with a closing slash and one without both give exactly one slash before the path, and a
// changed base takes effect on the next call.
TEST(ServerInfoUrl, JoinsTheConfiguredBaseAndThePath) {
    EXPECT_EQ(serverInfoUrl("https://web.example/"),
              "https://web.example/ISteamWebAPIUtil/GetServerInfo/V0001/");
    EXPECT_EQ(serverInfoUrl("http://127.0.0.1:8080"),
              "http://127.0.0.1:8080/ISteamWebAPIUtil/GetServerInfo/V0001/");
    LWebApi api;
    EXPECT_EQ(api.serverInfoUrl(),
              "https://api.steampowered.com/ISteamWebAPIUtil/GetServerInfo/V0001/");
    api.base = "https://web.example";
    EXPECT_EQ(api.serverInfoUrl(), "https://web.example/ISteamWebAPIUtil/GetServerInfo/V0001/");
}

}  // namespace
