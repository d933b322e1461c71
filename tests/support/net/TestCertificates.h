#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>

/**
 * Keys and certificates made fresh for a test run with libcrypto: a test certificate
 * authority, and server certificates for 127.0.0.1 and localhost signed by it, by an
 * untrusted authority, for another host name, and one that has expired.
 */
class TestCertificates
{
public:
    TestCertificates();

    QByteArray caPem() const { return m_caPem; }
    QSslCertificate ca() const;
    QSslKey serverKey() const;

    QSslCertificate trusted() const;
    QSslCertificate untrusted() const;
    QSslCertificate otherHost() const;
    QSslCertificate expired() const;

private:
    QByteArray m_caPem;
    QByteArray m_keyPem;
    QByteArray m_trustedPem;
    QByteArray m_untrustedPem;
    QByteArray m_otherHostPem;
    QByteArray m_expiredPem;
};
