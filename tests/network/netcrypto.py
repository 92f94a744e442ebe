# The network game's exchange of the code and its sealed lines for the test scripts, from the
# byte strings docs/network.md lists: libsodium through ctypes for ristretto255 and the AEAD,
# Python's own BLAKE2b and HMAC-SHA-512 (libsodium's HMAC-SHA-512-256 is HMAC-SHA-512 cut to
# 32 bytes) for the rest.
import base64
import ctypes
import hashlib
import hmac
import os

_sodium = ctypes.CDLL("libsodium.so.23")
if _sodium.sodium_init() < 0:
    raise RuntimeError("libsodium cannot be started")

ELEMENT_BYTES = 32
NONCE_BYTES = 16
_TAG_BYTES = 16
_ull = ctypes.c_ulonglong


def generator(code, host_nonce, joiner_nonce):
    digest = hashlib.sha512(b"pilkar-v2 generator\0" + code.encode() + host_nonce + joiner_nonce).digest()
    point = ctypes.create_string_buffer(ELEMENT_BYTES)
    _sodium.crypto_core_ristretto255_from_hash(point, digest)
    return point.raw


def scalarmult(scalar, element):
    """scalar times element, or None for an element that is none or a product that is the identity."""
    if len(element) != ELEMENT_BYTES:
        return None
    out = ctypes.create_string_buffer(ELEMENT_BYTES)
    if _sodium.crypto_scalarmult_ristretto255(out, scalar, element) != 0:
        return None
    return out.raw


def _subkey(session, label):
    return hashlib.blake2b(label, digest_size=32, key=session).digest()


class Cpace:
    """One side of the exchange, as the program's net::Cpace."""

    def __init__(self, role, code, host_nonce, joiner_nonce):
        self.role = role  # "host" or "joiner"
        self.host_nonce, self.joiner_nonce = host_nonce, joiner_nonce
        scalar = ctypes.create_string_buffer(32)
        _sodium.crypto_core_ristretto255_scalar_random(scalar)
        self._scalar = scalar.raw
        self.element = scalarmult(self._scalar, generator(code, host_nonce, joiner_nonce))
        self.keys = None

    def finish(self, peer_element):
        shared = scalarmult(self._scalar, peer_element)
        if shared is None:
            return False
        host, joiner = (self.element, peer_element) if self.role == "host" else (peer_element, self.element)
        self.transcript = self.host_nonce + self.joiner_nonce + host + joiner
        session = hashlib.blake2b(b"pilkar-v2 session\0" + shared + self.transcript, digest_size=64).digest()
        self.keys = {label: _subkey(session, label.encode())
                     for label in ("host confirms", "joiner confirms", "host to joiner", "joiner to host")}
        return True

    def _proof(self, role):
        key = self.keys[f"{role} confirms"]
        return hmac.new(key, self.transcript, hashlib.sha512).digest()[:32]

    def own_proof(self):
        return self._proof(self.role)

    def check_peer_proof(self, proof):
        return hmac.compare_digest(self._proof("joiner" if self.role == "host" else "host"), proof)

    def send_key(self):
        return self.keys["host to joiner" if self.role == "host" else "joiner to host"]

    def receive_key(self):
        return self.keys["joiner to host" if self.role == "host" else "host to joiner"]


class SealedLines:
    """One direction of the sealed lines: ChaCha20-Poly1305 (IETF), the line's number as nonce."""

    def __init__(self, key):
        self.key = key
        self.counter = 0
        self.broken = False

    def _nonce(self):
        return b"\0\0\0\0" + self.counter.to_bytes(8, "little")

    def seal(self, plain):
        out = ctypes.create_string_buffer(len(plain) + _TAG_BYTES)
        length = _ull(0)
        _sodium.crypto_aead_chacha20poly1305_ietf_encrypt(
            out, ctypes.byref(length), plain, _ull(len(plain)), None, _ull(0), None, self._nonce(), self.key)
        self.counter += 1
        return base64.b64encode(out.raw[:length.value])

    def open(self, line):
        """The plain bytes, or None when the line is not the next one sealed with this key."""
        if self.broken:
            return None
        self.broken = True
        try:
            sealed = base64.b64decode(line, validate=True)
        except ValueError:
            return None
        if len(sealed) < _TAG_BYTES:
            return None
        out = ctypes.create_string_buffer(max(1, len(sealed) - _TAG_BYTES))
        length = _ull(0)
        if _sodium.crypto_aead_chacha20poly1305_ietf_decrypt(
                out, ctypes.byref(length), None, sealed, _ull(len(sealed)), None, _ull(0),
                self._nonce(), self.key) != 0:
            return None
        self.counter += 1
        self.broken = False
        return out.raw[:length.value]


def draw_nonce():
    return os.urandom(NONCE_BYTES)
