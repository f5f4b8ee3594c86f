// Filled by the foundation work: windef declarations.
#pragma once
