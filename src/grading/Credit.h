#pragma once
// Counting correct answers exactly. A testlet or simlet earns the share of its
// sub-questions answered right (2 of 3 earn 2/3 of a point), so counts are
// kept as exact fractions and turned into whole numbers only where a figure is
// shown, rounded half to even: to the nearest integer, and to the even one of
// two equally near integers (12.5 gives 12, 77.5 gives 78, 0.5 gives 0).

#include <QtGlobal>

// num / den rounded half to even; den must be above 0.
qint64 roundHalfEven(qint64 num, qint64 den);

// A number of correct answers: whole questions plus shares of testlets and
// simlets. Shares of up to 16 parts (testlets and simlets have 1 to 4) are
// held exactly.
class Credit {
public:
    Credit() = default;
    static Credit whole(qint64 questions) { return Credit(questions * kUnit); }
    // `part` of `of` (of > 0), for instance 2 of 3 sub-questions.
    static Credit share(qint64 part, qint64 of) { return Credit(roundHalfEven(part * kUnit, of)); }

    Credit& operator+=(const Credit& other) { m_units += other.m_units; return *this; }
    friend Credit operator+(Credit a, const Credit& b) { return a += b; }
    bool operator==(const Credit&) const = default;

    double toDouble() const { return double(m_units) / kUnit; }
    // The credit rounded half to even to whole questions.
    qint64 rounded() const { return roundHalfEven(m_units, kUnit); }
    // The credit as a percentage of `questions`, rounded half to even; 0 for
    // no questions.
    int percentOf(int questions) const {
        return questions > 0 ? int(roundHalfEven(m_units * 100, kUnit * questions)) : 0;
    }

private:
    static constexpr qint64 kUnit = 720720;  // divisible by every count from 1 to 16
    explicit Credit(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
