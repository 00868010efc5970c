#include "services/double_precision.h"

double_precision_scope::double_precision_scope() = default;

double_precision_scope::~double_precision_scope() = default;
