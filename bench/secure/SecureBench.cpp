// Cost of the secure channel per line and per key exchange.
#include "bench/support/BenchReport.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/SecureFraming.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"

#include <benchmark/benchmark.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace {

// Times the secure channel's work on one line in each direction, and the passing of a fresh
// session key through RSA. The sending run encrypts a line and stores it in a frame; the receiving
// run cuts such a frame from its bytes, takes the same attribute and decrypts it. Both use the
// fixed 8-byte key here.
const QByteArray Key = QByteArray::fromHex("0123456789ABCDEF");
const QByteArray Line = "ORD|0005|B|100|12.340000000|A123456|" + QByteArray(160, 'x') + "|";

void BM_EncryptLineIntoFrame(benchmark::State &state)
{
    for (auto _ : state) {
        TTOLVBinaryFieldMsg frame(120);
        frame.setAttribute(22, MsgEncrypt(Key, Line));
        benchmark::DoNotOptimize(frame.AsString());
    }
    // Counts the plain text, not the frame: 197 bytes a pass, made of 36 before the filler, 160 of
    // filler and the closing bar.
    state.SetBytesProcessed(state.iterations() * Line.size());
}
BENCHMARK(BM_EncryptLineIntoFrame);

void BM_CutAndDecryptFrame(benchmark::State &state)
{
    TTOLVBinaryFieldMsg frame(120);
    frame.setAttribute(22, MsgEncrypt(Key, Line));
    const QByteArray wire = frame.AsString();
    for (auto _ : state) {
        QByteArray msg;
        qsizetype used = 0;
        CutSecureMessage(wire, msg, used);
        benchmark::DoNotOptimize(MsgDecryptLine(Key, TTOLVBinaryFieldMsg(msg).getAttribute(22)));
    }
    state.SetBytesProcessed(state.iterations() * Line.size());
}
BENCHMARK(BM_CutAndDecryptFrame);

struct Keys {
    QByteArray n, e, p, q, dp, dq;
    Keys()
    {
        EVP_PKEY *k = EVP_RSA_gen(1024);
        auto get = [k](const char *name) {
            BIGNUM *bn = nullptr;
            // With bn null, OpenSSL allocates the number and leaves the caller to free it, so it
            // goes straight into owned.
            EVP_PKEY_get_bn_param(k, name, &bn);
            BigNum owned(bn);
            return rsalayout::ToBytes(owned.get());
        };
        n = get(OSSL_PKEY_PARAM_RSA_N);
        e = get(OSSL_PKEY_PARAM_RSA_E);
        p = get(OSSL_PKEY_PARAM_RSA_FACTOR1);
        q = get(OSSL_PKEY_PARAM_RSA_FACTOR2);
        dp = get(OSSL_PKEY_PARAM_RSA_EXPONENT1);
        dq = get(OSSL_PKEY_PARAM_RSA_EXPONENT2);
        // The lambda get reads through k, so this has to follow the last component.
        EVP_PKEY_free(k);
    }
};

void BM_SessionKeyExchange1024(benchmark::State &state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the key pair is then generated just once.
    static const Keys keys;
    const RsaPublicKey pub(keys.n, keys.e);
    const RsaPrivateKey priv(rsalayout::FromBytes(keys.n), rsalayout::FromBytes(keys.e), rsalayout::FromBytes(keys.p),
                             rsalayout::FromBytes(keys.q), rsalayout::FromBytes(keys.dp), rsalayout::FromBytes(keys.dq));
    for (auto _ : state) {
        const QByteArray sessionKey = generateRandomString(8);
        benchmark::DoNotOptimize(priv.Decrypt(pub.Encrypt(sessionKey)));
    }
}
BENCHMARK(BM_SessionKeyExchange1024);

} // namespace

int main(int argc, char **argv) { return benchreport::Run(argc, argv); }
