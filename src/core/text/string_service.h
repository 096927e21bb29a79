#pragma once

class INQStringService;

// The tools module's locale-aware search and collation; null while that module is not loaded. Defined by the runtime.
[[nodiscard]] INQStringService* NQGetStringService();
