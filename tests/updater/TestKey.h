#pragma once

#include <QByteArray>

/** An Ed25519 key pair made fresh for the test run; the release key never is in the tests. */
struct TestKey {
    QByteArray privatePem;
    QByteArray publicKey; // raw, 32 bytes

    static TestKey generate();
    /** The key of the run, made once. */
    static const TestKey &run();
    /** Another key of the run, never the expected signer. */
    static const TestKey &other();

    /** The bytes with this key's trailer. */
    QByteArray sign(const QByteArray &bytes) const;
};
