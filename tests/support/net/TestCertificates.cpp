/*
 * Builds two self-signed authorities and four P-256 server certificates with OpenSSL, then hands
 * them out as Qt objects. The constructor does all the work in a fixed order: keys, then the
 * authorities, then the server certificates that need an authority's name and key to be signed.
 * The results are kept as PEM bytes, which the getters parse anew on each call. One server key
 * belongs to all four server certificates, so serverKey() fits whichever of them is presented.
 */
#include "tests/support/net/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

struct KeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509 *cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

constexpr long day = 24 * 60 * 60;

Key newKey()
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key)
        throw std::runtime_error("no test key");
    return key;
}

void addExtension(X509 *cert, X509V3_CTX *ctx, int nid, const char *value)
{
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    if (!extension)
        throw std::runtime_error("bad test certificate extension");
    // The certificate takes a copy, appended at the end because of -1, so the extension made here
    // still has to be freed.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

struct CertParams {
    const char *commonName;
    bool authority = false;
    const char *altNames = nullptr;
    // Both bounds are seconds relative to now. The defaults run from one day ago to 30 days ahead,
    // so a clock that is slightly behind still finds the certificate valid.
    long notBefore = -day;
    long notAfter = 30 * day;
    // Issuer and serial together identify a certificate, so the constructor numbers the server
    // certificates 2 to 5.
    long serial = 1;
};

// Signed by issuer with issuerKey, or self-signed when issuer is null.
Cert makeCert(EVP_PKEY *key, const CertParams &params, X509 *issuer, EVP_PKEY *issuerKey)
{
    Cert cert(X509_new());
    X509 *x = cert.get();
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), params.serial);
    X509_gmtime_adj(X509_getm_notBefore(x), params.notBefore);
    X509_gmtime_adj(X509_getm_notAfter(x), params.notAfter);
    X509_set_pubkey(x, key);
    X509_NAME *name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(params.commonName), -1, -1,
                               0);
    // The subject must be complete by now, because a self-signed certificate copies its own name
    // here. Pass issuer and issuerKey together or leave both null, or the issuer name and the
    // signature would disagree.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    addExtension(x, &ctx, NID_basic_constraints,
                 params.authority ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExtension(x, &ctx, NID_key_usage,
                 params.authority ? "critical,keyCertSign,cRLSign"
                                  : "critical,digitalSignature,keyEncipherment");
    // "hash" digests the public key set above. The authority identifier that follows copies the
    // issuer's subject identifier, which for a self-signed certificate is the one added here, so
    // the order matters.
    addExtension(x, &ctx, NID_subject_key_identifier, "hash");
    addExtension(x, &ctx, NID_authority_key_identifier, "keyid:always");
    if (!params.authority)
        addExtension(x, &ctx, NID_ext_key_usage, "serverAuth");
    if (params.altNames)
        addExtension(x, &ctx, NID_subject_alt_name, params.altNames);
    // Signing comes last because the signature covers every field and extension set before it.
    if (X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) == 0)
        throw std::runtime_error("test certificate not signed");
    return cert;
}

template <typename Write> QByteArray pem(Write write)
{
    BIO *bio = BIO_new(BIO_s_mem());
    write(bio);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data pointer refers to the BIO's own buffer, so the bytes are copied before the BIO is
    // freed.
    QByteArray bytes(data, static_cast<qsizetype>(size));
    BIO_free(bio);
    return bytes;
}

QByteArray certPem(X509 *cert)
{
    return pem([cert](BIO *bio) { PEM_write_bio_X509(bio, cert); });
}

} // namespace

TestCertificates::TestCertificates()
{
    const Key caKey = newKey();
    const Key otherCaKey = newKey();
    const Key serverKey = newKey();
    const Cert ca = makeCert(caKey.get(), {"dorv test authority", true}, nullptr, nullptr);
    const Cert otherCa =
        makeCert(otherCaKey.get(), {"untrusted test authority", true}, nullptr, nullptr);
    const char *loopback = "IP:127.0.0.1,DNS:localhost";
    const Cert trusted = makeCert(
        serverKey.get(), {"127.0.0.1", false, loopback, -day, 30 * day, 2}, ca.get(), caKey.get());
    const Cert untrusted =
        makeCert(serverKey.get(), {"127.0.0.1", false, loopback, -day, 30 * day, 3}, otherCa.get(),
                 otherCaKey.get());
    const Cert otherHost =
        makeCert(serverKey.get(), {"other.test", false, "DNS:other.test", -day, 30 * day, 4},
                 ca.get(), caKey.get());
    // Valid from three days ago until one day ago; authority and address match the trusted
    // certificate, leaving the dates as the reason for rejection.
    const Cert expired = makeCert(
        serverKey.get(), {"127.0.0.1", false, loopback, -3 * day, -day, 5}, ca.get(), caKey.get());
    m_caPem = certPem(ca.get());
    m_trustedPem = certPem(trusted.get());
    m_untrustedPem = certPem(untrusted.get());
    m_otherHostPem = certPem(otherHost.get());
    m_expiredPem = certPem(expired.get());
    EVP_PKEY *key = serverKey.get();
    // The traditional form carries the EC-specific PEM header, matching the QSsl::Ec that
    // serverKey() passes. Without a cipher the key is written unencrypted.
    m_keyPem = pem([key](BIO *bio) {
        PEM_write_bio_PrivateKey_traditional(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
}

QSslCertificate TestCertificates::ca() const
{
    return QSslCertificate(m_caPem, QSsl::Pem);
}

QSslKey TestCertificates::serverKey() const
{
    return QSslKey(m_keyPem, QSsl::Ec, QSsl::Pem);
}

QSslCertificate TestCertificates::trusted() const
{
    return QSslCertificate(m_trustedPem, QSsl::Pem);
}

QSslCertificate TestCertificates::untrusted() const
{
    return QSslCertificate(m_untrustedPem, QSsl::Pem);
}

QSslCertificate TestCertificates::otherHost() const
{
    return QSslCertificate(m_otherHostPem, QSsl::Pem);
}

QSslCertificate TestCertificates::expired() const
{
    return QSslCertificate(m_expiredPem, QSsl::Pem);
}
