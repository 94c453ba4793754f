// SPDX-FileCopyrightText: 2026 The Quillbar developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillbar {

/// Chooses the proxy of each connection of the process:
///
/// 1. None for loopback: localhost, its subdomains, 127.0.0.0/8 and ::1.
/// 2. The one of the environment: `https_proxy` for https and wss, `http_proxy` for http and ws,
///    `all_proxy` for either; in lower case first, then in upper case. None for what `no_proxy`
///    names. Qt by itself ignores `all_proxy`, and `https_proxy` for WebSockets.
/// 3. The one of the desktop's settings, which are asked about a WebSocket as about https.
///
/// A proxy is given as `http://user:password@host:port` (also for TLS, by CONNECT) or as
/// `socks5://` or `socks5h://`, for both of which the proxy resolves the names; without a scheme it
/// is `http`. The ports default to 80 and 1080. What cannot be understood is logged, without its
/// password, and counts as unset.
///
/// `no_proxy` is a list, with commas or spaces, of host names (which include their subdomains, with
/// or without a dot in front), addresses, networks such as `10.0.0.0/8`, and `*` for everything; a
/// name or address may carry a `:port`.
class ProxyFactory final : public QNetworkProxyFactory {
public:
    explicit ProxyFactory(
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    /// Never empty; the first one is used.
    [[nodiscard]] QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

private:
    [[nodiscard]] bool isExcepted(const QString& host, int port) const;

    std::optional<QNetworkProxy> m_forPlain;
    std::optional<QNetworkProxy> m_forTLS;
    QStringList m_exceptions;
};

/// Makes a `ProxyFactory` of the process's environment the application's. For the main thread,
/// before the first request.
void installProxyFactory();

}  // namespace quillbar
