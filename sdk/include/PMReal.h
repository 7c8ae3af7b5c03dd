// PMReal: the host's real number.
#pragma once

// Wraps one double, made implicitly from a double (0.0 by default); equality compares stored
// values exactly, so a NaN never equals itself.
class PMReal {
public:
	constexpr PMReal(double value = 0.0) : fValue(value) {}
	constexpr double GetValue() const { return fValue; }
	constexpr bool operator==(const PMReal& other) const { return fValue == other.fValue; }
	constexpr bool operator!=(const PMReal& other) const { return fValue != other.fValue; }

private:
	double fValue;
};

inline double ToDouble(const PMReal& r) { return r.GetValue(); }
