/*
 * Decides whether an incoming XML document must be recoded from Windows-1252 and, when it must,
 * recodes it and rewrites the declared encoding name. EncodingDeclarado finds the name and its
 * offset, NomeUtf8 and NomeLatino classify the name, and Utf8Valido decides whether a document
 * taken as UTF-8 really is UTF-8. Only the recoding path changes bytes; every other path returns
 * the input unchanged.
 */
#include "base/CodificacaoXml.h"

#include "base/TextoWindows1252.h"

#include <cstdint>
#include <cstring>

namespace tavro {

namespace {

// The encoding name of the XML declaration and where it stands; empty without one.
struct Declarada {
    QByteArray nome;
    qsizetype inicio = -1;
};

// Only a declaration that begins exactly at `desde` (just after any BOM) counts; "encoding" is
// searched for between "<?xml" and the first "?>", and spaces and "=" around it are skipped in any
// order.
Declarada EncodingDeclarado(const QByteArray& d, qsizetype desde) {
    if (!d.mid(desde, 5).startsWith("<?xml")) {
        return {};
    }
    const qsizetype fim = d.indexOf("?>", desde);
    if (fim < 0) {
        return {};
    }
    const QByteArray cabeca = d.mid(desde, fim - desde);
    qsizetype p = cabeca.indexOf("encoding");
    if (p < 0) {
        return {};
    }
    p += 8;
    while (p < cabeca.size() && (cabeca[p] == ' ' || cabeca[p] == '=' || cabeca[p] == '\t' ||
                                 cabeca[p] == '\r' || cabeca[p] == '\n')) {
        ++p;
    }
    if (p >= cabeca.size() || (cabeca[p] != '"' && cabeca[p] != '\'')) {
        return {};
    }
    const char aspas = cabeca[p];
    const qsizetype fimNome = cabeca.indexOf(aspas, p + 1);
    if (fimNome < 0) {
        return {};
    }
    // `inicio` is the name's offset in the whole document: in <?xml version="1.0"
    // encoding="latin1"?> with no BOM the name "latin1" starts at 30.
    return {cabeca.mid(p + 1, fimNome - p - 1), desde + p + 1};
}

bool NomeUtf8(const QByteArray& n) {
    // An empty name counts as UTF-8, which is XML's default when nothing is declared; the caller
    // lowercases names first.
    return n.isEmpty() || n == "utf-8" || n == "utf8";
}

bool NomeLatino(const QByteArray& n) {
    return n == "iso-8859-1" || n == "iso8859-1" || n == "iso_8859-1" || n == "latin1" ||
           n == "latin-1" || n == "l1" || n == "windows-1252" || n == "cp1252" || n == "x-cp1252" ||
           n == "us-ascii" || n == "ascii";
}

}  // namespace

bool Utf8Valido(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* fim = p + bytes.size();
    while (p < fim) {
        // Mostly ASCII: eight bytes at a time while none has its high bit set.
        std::uint64_t oito = 0;
        // memcpy avoids unaligned reads; the mask tests the high bit of all eight bytes at once.
        while (fim - p >= 8 && (std::memcpy(&oito, p, 8), (oito & 0x8080808080808080u) == 0)) {
            p += 8;
        }
        if (p == fim) {
            break;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int seguintes = 0;
        char32_t ponto = 0;
        char32_t minimo = 0;
        if ((c & 0xE0) == 0xC0) {
            seguintes = 1;
            ponto = c & 0x1F;
            minimo = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            seguintes = 2;
            ponto = c & 0x0F;
            minimo = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            seguintes = 3;
            ponto = c & 0x07;
            minimo = 0x10000;
        } else {
            return false;
        }
        // A lead byte needs `seguintes` more bytes, so a sequence cut off by the end of the data
        // fails.
        if (fim - p <= seguintes) {
            return false;
        }
        for (int i = 1; i <= seguintes; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            ponto = (ponto << 6) | (p[i] & 0x3F);
        }
        // `minimo` rejects overlong forms (C0 80 decodes to 0, below 0x80); the other tests reject
        // values past U+10FFFF and the surrogates D800-DFFF.
        if (ponto < minimo || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) {
            return false;
        }
        p += seguintes + 1;
    }
    return true;
}

XmlEmUtf8 ConverteXmlParaUtf8(const QByteArray& documento) {
    // UTF-16 LE and BE, and UTF-32 BE; a UTF-32 LE mark also starts with FF FE and is caught by
    // the first test.
    if (documento.startsWith("\xFF\xFE") || documento.startsWith("\xFE\xFF") ||
        documento.startsWith(QByteArray("\x00\x00\xFE\xFF", 4))) {
        return {documento, false};
    }
    const qsizetype bom = documento.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const Declarada declarada = EncodingDeclarado(documento, bom);
    const QByteArray nome = declarada.nome.toLower();
    // A document declared or assumed UTF-8 that fails validation falls through to the Windows-1252
    // decoding.
    if (NomeUtf8(nome)) {
        if (Utf8Valido(documento)) {
            return {documento, false};
        }
    } else if (!NomeLatino(nome)) {
        return {documento, false};
    }
    // Not UTF-8 after all, or declared as one of the single-byte code pages.
    QByteArray utf8 = DeWindows1252(documento.mid(bom)).toUtf8();
    if (declarada.inicio >= 0) {
        // The offset is shifted back by the removed BOM: with a BOM, 33 becomes 30.
        utf8.replace(declarada.inicio - bom, declarada.nome.size(), "UTF-8");
    }
    return {utf8, true};
}

}  // namespace tavro
