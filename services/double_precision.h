#pragma once
// Holds the floating-point unit at double precision while it lives. The 32-bit Windows build
// computes on the x87 unit, whose default extended precision rounds some results twice; the native
// build's SSE arithmetic always rounds to double, so there the scope changes nothing.
class double_precision_scope {
public:
    double_precision_scope();
    ~double_precision_scope();
    double_precision_scope(const double_precision_scope&) = delete;
    double_precision_scope& operator=(const double_precision_scope&) = delete;

private:
    unsigned int saved_control_word_ = 0;
};
