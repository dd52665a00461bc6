#pragma once

/// Marks the behaviour of a SAM site, so that the game controller can list the sites of
/// the running city (`Game::SetSAMList`) without knowing the air-defence code.
class SAMSiteMarker {
 public:
  virtual ~SAMSiteMarker() = default;
};
