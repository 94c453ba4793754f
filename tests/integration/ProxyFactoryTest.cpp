// SPDX-FileCopyrightText: 2026 The Quillbar developers
// SPDX-License-Identifier: MIT
#include "Quillbar/platform/ProxyFactory.h"
#include "tests/support/CapturedLog.h"

#include <QNetworkProxyQuery>
#include <QUrl>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quillbar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Variables = std::map<std::string, std::string>;

ProxyFactory factoryOf(const Variables& variables) {
    QProcessEnvironment environment;
    for (const auto& [name, value] : variables) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    return ProxyFactory(environment);
}

std::string described(const QList<QNetworkProxy>& proxies) {
    const QNetworkProxy& proxy = proxies.at(0);
    const auto type = proxy.type();
    if (type == QNetworkProxy::NoProxy) {
        return "none";
    }
    return fmt::format("{} {}:{} '{}' '{}'",
                       type == QNetworkProxy::HttpProxy ? "http" : "socks5",
                       proxy.hostName().toStdString(),
                       proxy.port(),
                       proxy.user().toStdString(),
                       proxy.password().toStdString());
}

// As the request of a URL asks.
std::string forRequest(const Variables& variables, const char* url) {
    return described(
        factoryOf(variables).queryProxy(QNetworkProxyQuery(QUrl(QString::fromLatin1(url)))));
}

// As the socket of a WebSocket asks.
std::string forSocket(const Variables& variables, const char* host, const char* tag = "https") {
    return described(factoryOf(variables).queryProxy(
        QNetworkProxyQuery(QString::fromLatin1(host), 9443, QString::fromLatin1(tag))));
}

constexpr const char* kUrl = "https://api.example.com/api";

TEST(ProxyFactoryTest, readsAProxyInEveryForm) {
    const std::vector<std::pair<const char*, const char*>> forms{
        {"http://proxy.test:3128", "http proxy.test:3128 '' ''"},
        {"http://proxy.test", "http proxy.test:80 '' ''"},
        {"proxy.test:3128", "http proxy.test:3128 '' ''"},
        {"  http://proxy.test:3128/  ", "http proxy.test:3128 '' ''"},
        {"HTTP://Proxy.Test:3128", "http proxy.test:3128 '' ''"},
        {"http://[::1]:3128", "http ::1:3128 '' ''"},
        {"http://me:p%40ss%3Aword@proxy.test:1", "http proxy.test:1 'me' 'p@ss:word'"},
        {"socks5://127.0.0.1:7890", "socks5 127.0.0.1:7890 '' ''"},
        {"socks5h://127.0.0.1", "socks5 127.0.0.1:1080 '' ''"},
        {"socks://127.0.0.1", "socks5 127.0.0.1:1080 '' ''"}};
    for (const auto& [value, expected] : forms) {
        EXPECT_EQ(forRequest({{"https_proxy", value}}, kUrl), expected) << value;
    }
}

TEST(ProxyFactoryTest, takesTheFirstVariableThatIsSet) {
    Variables variables{{"ALL_PROXY", "fourth"}};
    EXPECT_EQ(forRequest(variables, kUrl), "http fourth:80 '' ''");
    variables["all_proxy"] = "third";
    EXPECT_EQ(forRequest(variables, kUrl), "http third:80 '' ''");
    variables["HTTPS_PROXY"] = "second";
    EXPECT_EQ(forRequest(variables, kUrl), "http second:80 '' ''");
    variables["https_proxy"] = "first";
    EXPECT_EQ(forRequest(variables, kUrl), "http first:80 '' ''");
    variables["https_proxy"] = " ";
    EXPECT_EQ(forRequest(variables, kUrl), "http second:80 '' ''");
}

TEST(ProxyFactoryTest, tellsTlsFromPlain) {
    const Variables variables{{"http_proxy", "plain"}, {"https_proxy", "tls"}};
    EXPECT_EQ(forRequest(variables, "http://api.example.com/"), "http plain:80 '' ''");
    EXPECT_EQ(forRequest(variables, "https://api.example.com/"), "http tls:80 '' ''");
    EXPECT_EQ(forSocket(variables, "stream.example.com", "http"), "http plain:80 '' ''");
    EXPECT_EQ(forSocket(variables, "stream.example.com", "https"), "http tls:80 '' ''");
}

TEST(ProxyFactoryTest, usesNoneWithoutAnySetting) {
    EXPECT_EQ(forRequest({}, kUrl), "none");
    EXPECT_EQ(forSocket({}, "stream.example.com"), "none");
}

TEST(ProxyFactoryTest, neverUsesOneForLoopback) {
    const Variables variables{{"all_proxy", "proxy.test"}};
    for (const char* const url : {"https://localhost/",
                                  "https://LOCALHOST:8443/",
                                  "https://exchange.localhost/",
                                  "https://127.0.0.1:8443/",
                                  "https://127.8.9.10/",
                                  "https://[::1]:8443/"}) {
        EXPECT_EQ(forRequest(variables, url), "none") << url;
    }
    EXPECT_EQ(forSocket(variables, "127.0.0.1"), "none");
    EXPECT_NE(forRequest(variables, "https://localhost.example.com/"), "none");
    EXPECT_NE(forRequest(variables, "https://notlocalhost/"), "none");
    EXPECT_NE(forRequest(variables, "https://128.0.0.1/"), "none");
}

TEST(ProxyFactoryTest, leavesOutWhatNoProxyNames) {
    const auto isExcepted = [](const char* exceptions, const char* url) {
        return forRequest({{"all_proxy", "proxy.test"}, {"no_proxy", exceptions}}, url) == "none";
    };
    EXPECT_TRUE(isExcepted("*", kUrl));
    EXPECT_TRUE(isExcepted("example.com", kUrl));
    EXPECT_TRUE(isExcepted(".example.com", kUrl));
    EXPECT_TRUE(isExcepted("*.example.com", kUrl));
    EXPECT_TRUE(isExcepted("API.Example.COM", kUrl));
    EXPECT_TRUE(isExcepted("other.test, example.com", kUrl));
    EXPECT_TRUE(isExcepted("other.test example.com", kUrl));
    EXPECT_TRUE(isExcepted("api.example.com:443", kUrl));
    EXPECT_TRUE(isExcepted("10.0.0.0/8", "https://10.1.2.3/"));
    EXPECT_TRUE(isExcepted("10.1.2.3", "https://10.1.2.3/"));
    EXPECT_TRUE(isExcepted("10.1.2.3:8443", "https://10.1.2.3:8443/"));
    EXPECT_TRUE(isExcepted("fd00::/8", "https://[fd00::1]/"));
    EXPECT_TRUE(isExcepted("[fd00::1]:8443", "https://[fd00::1]:8443/"));
    EXPECT_FALSE(isExcepted("", kUrl));
    EXPECT_FALSE(isExcepted(", ,", kUrl));
    EXPECT_FALSE(isExcepted("ample.com", kUrl));
    EXPECT_FALSE(isExcepted("api.example.com:9443", kUrl));
    EXPECT_FALSE(isExcepted("10.0.0.0/8", "https://11.1.2.3/"));
    EXPECT_FALSE(isExcepted("10.0.0.0/8", kUrl));
    EXPECT_FALSE(isExcepted("10.1.2.3", "https://10.1.2.30/"));
}

TEST(ProxyFactoryTest, readsNoProxyInUpperCaseToo) {
    EXPECT_EQ(forRequest({{"ALL_PROXY", "proxy.test"}, {"NO_PROXY", "example.com"}}, kUrl), "none");
    EXPECT_EQ(
        forSocket({{"ALL_PROXY", "proxy.test"}, {"NO_PROXY", "example.com"}}, "stream.example.com"),
        "none");
}

TEST(ProxyFactoryTest, logsWhatItCannotUnderstandWithoutItsPassword) {
    for (const char* const value : {"https://me:secret@proxy.test",
                                    "socks4://me:secret@proxy.test",
                                    "http://me:secret@",
                                    "http://me:secret@proxy.test:99999"}) {
        CapturedLog log;
        EXPECT_EQ(forRequest({{"HTTPS_PROXY", value}}, kUrl), "none") << value;
        EXPECT_THAT(
            log.lines(),
            ElementsAre(
                "Proxy|error|ignoring HTTPS_PROXY: not the URL of an http or socks5 proxy"));
    }
    CapturedLog log;
    forRequest({{"all_proxy", "proxy.test"}}, kUrl);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(ProxyFactoryTest, passesOverWhatItCannotUseForTheNextVariable) {
    CapturedLog log;
    EXPECT_EQ(forRequest({{"https_proxy", "https://proxy.test"},
                          {"HTTPS_PROXY", "socks4://proxy.test"},
                          {"all_proxy", "socks5://127.0.0.1:7890"}},
                         kUrl),
              "socks5 127.0.0.1:7890 '' ''");
    EXPECT_THAT(
        log.lines(),
        ElementsAre("Proxy|error|ignoring https_proxy: not the URL of an http or socks5 proxy",
                    "Proxy|error|ignoring HTTPS_PROXY: not the URL of an http or socks5 proxy"));
}

}  // namespace
}  // namespace quillbar
