#pragma once

/// The monsters' templates and declarations: the tentacles and the sandworm.
void DeclareMonsterWeapons();
