#pragma once
// Exact decimal amounts for the calculated values, and the one safe division they use.
//
// Money is read from the spreadsheet texts and added up here, never in binary floating point:
// 0,10 + 0,20 is exactly 0,30, and a limit that is exactly 25 % comes out as 25, not as
// 24,999999999999996 (which a report cutting to two decimals would print as 24,99 %).
//
// Representation: a signed 128-bit count of units of 10^-8 (eight decimals). Amount texts carry
// two decimals; the extra places keep the products by 0,6, 0,4 and 0,25 exact as well.
//
// Rounding, in the only places where it happens:
// - a text or a double with more than eight decimals is rounded half away from zero at the
//   eighth (a double is taken at its exact binary value);
// - multiplicado() rounds half away from zero at the eighth decimal when the product needs more;
// - a quotient (DivideSeguroExato) is carried exactly as a fraction and rounded once: to the
//   nearest double (ties to even) for `valor`, and towards zero at the eighth decimal for
//   `truncado`, so that cutting to two decimals gives the cut of the exact quotient;
// - paraDouble() gives the double nearest the exact amount.
//
// Range: amounts read from texts or doubles must stay within 10^20 in absolute value (far above
// any budget); beyond it EConversao is raised, as for a text that is not a number. Sums of such
// amounts cannot overflow the 128-bit count in any declaration.

#include <QString>

#include <compare>
#include <cstdint>

namespace tavro {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

class DecimalExato {
public:
    static constexpr int Casas = 8;
    static constexpr std::int64_t Escala = 100000000;  // 10^Casas

    constexpr DecimalExato() = default;
    static constexpr DecimalExato DeUnidades(Int128 unidades) {
        DecimalExato d;
        d.u_ = unidades;
        return d;
    }
    static constexpr DecimalExato DeInteiro(std::int64_t valor) {
        return DeUnidades(static_cast<Int128>(valor) * Escala);
    }
    // The exact binary value of `valor`, rounded half away from zero at the eighth decimal.
    // Raises EConversao for infinities, NaN and amounts beyond the range.
    static DecimalExato DeDouble(double valor);
    // Reads an amount text exactly: empty (or blank) is 0; thousands separators are dropped and
    // the user's decimal separator is the decimal point; sign, digits and exponent as
    // ValorDeTexto accepts them. A text ValorDeTexto refuses raises its EConversao.
    static DecimalExato DeTexto(const QString& texto);

    constexpr Int128 unidades() const { return u_; }
    constexpr bool ehZero() const { return u_ == 0; }
    // The double nearest the amount (ties to even).
    double paraDouble() const;
    // The amount times numerador / denominador (denominador > 0), half away from zero at the
    // eighth decimal.
    DecimalExato multiplicado(std::int64_t numerador, std::int64_t denominador) const;
    // Cut towards zero at `casas` decimals (0 to 8).
    DecimalExato truncado(int casas) const;
    // "." as decimal point, no grouping, no trailing zeros: "1234.5", "-0.01", "0".
    QString texto() const;

    constexpr DecimalExato operator-() const { return DeUnidades(-u_); }
    constexpr DecimalExato& operator+=(DecimalExato o) {
        u_ += o.u_;
        return *this;
    }
    constexpr DecimalExato& operator-=(DecimalExato o) {
        u_ -= o.u_;
        return *this;
    }
    friend constexpr DecimalExato operator+(DecimalExato a, DecimalExato b) { return a += b; }
    friend constexpr DecimalExato operator-(DecimalExato a, DecimalExato b) { return a -= b; }
    friend constexpr bool operator==(DecimalExato a, DecimalExato b) { return a.u_ == b.u_; }
    friend constexpr std::strong_ordering operator<=>(DecimalExato a, DecimalExato b) {
        return a.u_ <=> b.u_;
    }

private:
    Int128 u_ = 0;
};

// A ratio: the double nearest the exact quotient, and the quotient cut towards zero at the
// eighth decimal.
struct Razao {
    double valor = 0.0;
    DecimalExato truncado;
};

// The safe division of every ratio: 0 when |divisor| < 0,00001 (as DivideSeguro decides);
// otherwise dividendo × fator ÷ divisor computed exactly and rounded once (see above).
// Percentages pass fator 100.
Razao DivideSeguroExato(DecimalExato divisor, DecimalExato dividendo, std::int64_t fator = 1);

// The double nearest numerador / denominador (denominador != 0), ties to even.
double QuocienteMaisProximo(Int128 numerador, Int128 denominador);

}  // namespace tavro
