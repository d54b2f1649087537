#include "self_signed.hpp"

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

#include <ctime>
#include <memory>
#include <type_traits>

namespace demoportal {
namespace {

// The GnuTLS handles are plain pointers; these deleters let unique_ptr free them on an early
// return too.
struct KeyFree {
  void operator()(gnutls_x509_privkey_t key) const { gnutls_x509_privkey_deinit(key); }
};
struct CertificateFree {
  void operator()(gnutls_x509_crt_t certificate) const { gnutls_x509_crt_deinit(certificate); }
};
using Key = std::unique_ptr<std::remove_pointer_t<gnutls_x509_privkey_t>, KeyFree>;
using Certificate = std::unique_ptr<std::remove_pointer_t<gnutls_x509_crt_t>, CertificateFree>;

// The PEM text of `export_to`'s output, appended to `pem`.
template <class Export>
int append_pem(std::string& pem, Export export_to) {
  // Starts out empty, so the free below is harmless if the export fails before it allocates.
  gnutls_datum_t text{};
  const int result = export_to(&text);
  if (result == GNUTLS_E_SUCCESS) pem.append(reinterpret_cast<const char*>(text.data), text.size);
  gnutls_free(text.data);
  return result;
}

// Certificate and key in PEM, or the first error's code.
int certificate_and_key(std::string& pem) {
  gnutls_x509_privkey_t raw_key = nullptr;
  gnutls_x509_crt_t raw_certificate = nullptr;
  if (int r = gnutls_x509_privkey_init(&raw_key); r < 0) return r;
  // Owned at once, so a failure in the next init still frees the key.
  Key key(raw_key);
  if (int r = gnutls_x509_crt_init(&raw_certificate); r < 0) return r;
  Certificate certificate(raw_certificate);

  // An elliptic-curve key: made in a moment, unlike an RSA one.
  const unsigned bits = GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1);
  const unsigned char serial[] = {1};
  const unsigned char loopback[] = {127, 0, 0, 1};
  const std::time_t now = std::time(nullptr);
  constexpr char name[] = "127.0.0.1";
  gnutls_x509_crt_t c = certificate.get();
  // From here on a step runs only if those before it succeeded, so `r` keeps the first error.
  int r = gnutls_x509_privkey_generate(key.get(), GNUTLS_PK_ECDSA, bits, 0);
  if (r >= 0) r = gnutls_x509_crt_set_version(c, 3);
  if (r >= 0) r = gnutls_x509_crt_set_serial(c, serial, sizeof serial);
  // An hour back, so a clock that runs slightly behind still finds the certificate valid.
  if (r >= 0) r = gnutls_x509_crt_set_activation_time(c, now - 3600);
  if (r >= 0) r = gnutls_x509_crt_set_expiration_time(c, now + 30 * 24 * 3600);
  if (r >= 0) r = gnutls_x509_crt_set_dn_by_oid(c, GNUTLS_OID_X520_COMMON_NAME, 0, name, sizeof name - 1);
  if (r >= 0) {
    // Clients compare an IP address with this entry, given as four raw bytes, rather than with the
    // common name.
    r = gnutls_x509_crt_set_subject_alt_name(c, GNUTLS_SAN_IPADDRESS, loopback, sizeof loopback, GNUTLS_FSAN_SET);
  }
  if (r >= 0) r = gnutls_x509_crt_set_key(c, key.get());
  // Subject and issuer are the same object. Signing comes last because the signature covers the
  // fields set above.
  if (r >= 0) r = gnutls_x509_crt_sign2(c, c, key.get(), GNUTLS_DIG_SHA256, 0);
  if (r >= 0) {
    r = append_pem(pem, [&](gnutls_datum_t* out) { return gnutls_x509_crt_export2(c, GNUTLS_X509_FMT_PEM, out); });
  }
  if (r >= 0) {
    r = append_pem(pem, [&](gnutls_datum_t* out) {
      // No password and plain PKCS #8, so GIO can read the key without asking for one.
      return gnutls_x509_privkey_export2_pkcs8(key.get(), GNUTLS_X509_FMT_PEM, nullptr, GNUTLS_PKCS_PLAIN, out);
    });
  }
  return r;
}

}  // namespace

GTlsCertificate* self_signed_certificate(std::string& error) {
  std::string pem;
  if (const int r = certificate_and_key(pem); r < 0) {
    error = gnutls_strerror(r);
    return nullptr;
  }
  GError* failure = nullptr;
  GTlsCertificate* certificate = g_tls_certificate_new_from_pem(pem.c_str(), static_cast<gssize>(pem.size()), &failure);
  if (certificate == nullptr) {
    error = failure->message;
    g_error_free(failure);
  }
  return certificate;
}

}  // namespace demoportal
