/*
 * Generates one 1024-bit RSA key with OpenSSL and keeps its parts as byte strings, from which a
 * private key object can be rebuilt at each request.
 */
#include "tests/support/brokersim/SimKeys.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace brokersim {

namespace {

QByteArray Param(EVP_PKEY *key, const char *name)
{
    // Starting from null makes OpenSSL allocate the number itself, so it has to be owned and freed
    // on this side.
    BIGNUM *bn = nullptr;
    EVP_PKEY_get_bn_param(key, name, &bn);
    BigNum owned(bn);
    return rsalayout::ToBytes(owned.get());
}

} // namespace

RsaPrivateKey TestKey::Make() const
{
    return RsaPrivateKey(rsalayout::FromBytes(n), rsalayout::FromBytes(e), rsalayout::FromBytes(p),
                         rsalayout::FromBytes(q), rsalayout::FromBytes(dp), rsalayout::FromBytes(dq));
}

const TestKey &SharedKey()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const TestKey key = [] {
        TestKey k;
        EVP_PKEY *pkey = EVP_RSA_gen(1024);
        k.n = Param(pkey, OSSL_PKEY_PARAM_RSA_N);
        k.e = Param(pkey, OSSL_PKEY_PARAM_RSA_E);
        k.p = Param(pkey, OSSL_PKEY_PARAM_RSA_FACTOR1);
        k.q = Param(pkey, OSSL_PKEY_PARAM_RSA_FACTOR2);
        k.dp = Param(pkey, OSSL_PKEY_PARAM_RSA_EXPONENT1);
        k.dq = Param(pkey, OSSL_PKEY_PARAM_RSA_EXPONENT2);
        EVP_PKEY_free(pkey);
        return k;
    }();
    return key;
}

} // namespace brokersim
