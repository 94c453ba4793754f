// SPDX-FileCopyrightText: 2026 The Quillbar developers
// SPDX-License-Identifier: MIT
#include "Quillbar/services/ServiceEndpoints.h"

#include <gtest/gtest.h>

#include <map>

namespace quillbar {

namespace {

using Variables = std::map<std::string, std::string>;

ServiceEndpoints endpointsFrom(const Variables& variables) {
    return ServiceEndpoints::fromEnvironment(
        [variables](const char* name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional(found->second);
        });
}

std::string errorFrom(const Variables& variables) {
    try {
        (void)endpointsFrom(variables);
    } catch (const EndpointError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ServiceEndpoints, areTheRealServicesByDefault) {
    const ServiceEndpoints endpoints = endpointsFrom({});
    EXPECT_EQ(endpoints.rest.size(), 6U);
    EXPECT_EQ(endpoints.rest.front(), "https://api.binance.com/api/v3");
    EXPECT_EQ(endpoints.stream.size(), 3U);
    EXPECT_EQ(endpoints.stream.front(), "wss://stream.binance.com:9443");
    EXPECT_EQ(endpoints.marketCap, "https://api.coingecko.com/api/v3");
    EXPECT_EQ(endpoints.icon, "https://bin.bnbstatic.com/static/assets/logos");
    EXPECT_EQ(endpoints.certificateAuthorityFile, std::nullopt);
}

TEST(ServiceEndpoints, areReplacedByTheEnvironment) {
    const ServiceEndpoints endpoints =
        endpointsFrom({{"QUILLBAR_REST_ENDPOINTS", "https://a.test/api/v3, https://b.test:8443/v3"},
                       {"QUILLBAR_STREAM_ENDPOINTS", "wss://a.test:9443"},
                       {"QUILLBAR_MARKETCAP_ENDPOINT", "https://caps.test/api/v3"},
                       {"QUILLBAR_ICON_ENDPOINT", "https://icons.test"},
                       {"QUILLBAR_CA_FILE", "/etc/ca.pem"}});
    EXPECT_EQ(endpoints.rest,
              (std::vector<std::string>{"https://a.test/api/v3", "https://b.test:8443/v3"}));
    EXPECT_EQ(endpoints.stream, std::vector<std::string>{"wss://a.test:9443"});
    EXPECT_EQ(endpoints.marketCap, "https://caps.test/api/v3");
    EXPECT_EQ(endpoints.icon, "https://icons.test");
    EXPECT_EQ(endpoints.certificateAuthorityFile, "/etc/ca.pem");
}

TEST(ServiceEndpoints, countAnEmptyVariableAsNotSet) {
    EXPECT_EQ(endpointsFrom({{"QUILLBAR_REST_ENDPOINTS", ""}}).rest.size(), 6U);
    EXPECT_EQ(endpointsFrom({{"QUILLBAR_CA_FILE", ""}}).certificateAuthorityFile, std::nullopt);
}

TEST(ServiceEndpoints, loseTheSlashesAtTheirEnd) {
    EXPECT_EQ(endpointsFrom({{"QUILLBAR_REST_ENDPOINTS", "https://a.test/api/v3//"}}).rest,
              std::vector<std::string>{"https://a.test/api/v3"});
    EXPECT_EQ(endpointsFrom({{"QUILLBAR_STREAM_ENDPOINTS", "wss://a.test/"}}).stream,
              std::vector<std::string>{"wss://a.test"});
}

TEST(ServiceEndpoints, acceptPlainTextForLoopbackAlone) {
    for (const char* const host : {"127.0.0.1:80", "localhost:8080", "[::1]:9", "127.8.9.1"}) {
        const std::string base = std::string("http://") + host;
        EXPECT_EQ(endpointsFrom({{"QUILLBAR_REST_ENDPOINTS", base}}).rest,
                  std::vector<std::string>{base});
    }
    EXPECT_EQ(endpointsFrom({{"QUILLBAR_STREAM_ENDPOINTS", "ws://127.0.0.1:1"}}).stream,
              std::vector<std::string>{"ws://127.0.0.1:1"});
    EXPECT_EQ(errorFrom({{"QUILLBAR_REST_ENDPOINTS", "http://a.test"}}),
              "QUILLBAR_REST_ENDPOINTS:「http://a.test」只有本机地址可以使用 http://");
    EXPECT_EQ(errorFrom({{"QUILLBAR_STREAM_ENDPOINTS", "ws://192.0.2.1"}}),
              "QUILLBAR_STREAM_ENDPOINTS:「ws://192.0.2.1」只有本机地址可以使用 ws://");
    EXPECT_EQ(errorFrom({{"QUILLBAR_ICON_ENDPOINT", "http://localhost.test"}}),
              "QUILLBAR_ICON_ENDPOINT:「http://localhost.test」只有本机地址可以使用 http://");
}

TEST(ServiceEndpoints, refuseWhatIsMalformed) {
    for (const char* const text : {"nonsense",
                                   "https://",
                                   "https:///api",
                                   "https://a b",
                                   "//a.test",
                                   "https://a.test:port"}) {
        EXPECT_EQ(errorFrom({{"QUILLBAR_REST_ENDPOINTS", text}}),
                  std::string("QUILLBAR_REST_ENDPOINTS:「") + text + "」不是有效的网址");
    }
    EXPECT_EQ(errorFrom({{"QUILLBAR_REST_ENDPOINTS", "https://a.test,,https://b.test"}}),
              "QUILLBAR_REST_ENDPOINTS:「」不是有效的网址");
    EXPECT_EQ(errorFrom({{"QUILLBAR_REST_ENDPOINTS", "non\nsense\r"}}),
              "QUILLBAR_REST_ENDPOINTS:「non sense 」不是有效的网址");
    // One address, where a list is not what is meant.
    EXPECT_EQ(errorFrom({{"QUILLBAR_ICON_ENDPOINT", "https://a.test,https://b.test"}}),
              "QUILLBAR_ICON_ENDPOINT:「https://a.test,https://b.test」不是有效的网址");
    EXPECT_EQ(errorFrom({{"QUILLBAR_REST_ENDPOINTS", "wss://a.test"}}),
              "QUILLBAR_REST_ENDPOINTS:「wss://a.test」必须以 https:// 开头");
    EXPECT_EQ(errorFrom({{"QUILLBAR_STREAM_ENDPOINTS", "https://a.test"}}),
              "QUILLBAR_STREAM_ENDPOINTS:「https://a.test」必须以 wss:// 开头");
    for (const char* const text : {"https://a.test/?q=1",
                                   "https://a.test/#f",
                                   "https://user:secret@a.test",
                                   "https://@a.test",
                                   "https://:@a.test"}) {
        EXPECT_EQ(
            errorFrom({{"QUILLBAR_MARKETCAP_ENDPOINT", text}}),
            std::string("QUILLBAR_MARKETCAP_ENDPOINT:「") + text + "」不能带有参数、片段或账号");
    }
}

}  // namespace

}  // namespace quillbar
