-- Generates the rows of DatumTable.cpp from PROJ's EPSG database:
--   sqlite3 /usr/share/proj/proj.db < DatumTable.sql
-- For each geodetic datum (Greenwich meridian) with a three-parameter geocentric translation to
-- WGS 84, the translation whose area of use is largest; of these, the 129 datums with the
-- largest areas, by name. Numbers 1 (WGS 72) and 2 (WGS 84) come before them.
with t as (
 select h.code tcode, h.tx, h.ty, h.tz, d.name dname, e.semi_major_axis a,
   coalesce(e.inv_flattening, e.semi_major_axis / (e.semi_major_axis - e.semi_minor_axis)) rf,
   (x.north_lat - x.south_lat) *
     (case when x.east_lon >= x.west_lon then x.east_lon - x.west_lon else 360 + x.east_lon - x.west_lon end) area
 from helmert_transformation h
 join geodetic_crs c on c.auth_name = h.source_crs_auth_name and c.code = h.source_crs_code
 join geodetic_datum d on d.auth_name = c.datum_auth_name and d.code = c.datum_code
 join ellipsoid e on e.auth_name = d.ellipsoid_auth_name and e.code = d.ellipsoid_code
 join usage u on u.object_table_name = 'helmert_transformation' and u.object_auth_name = h.auth_name
   and u.object_code = h.code
 join extent x on x.auth_name = u.extent_auth_name and x.code = u.extent_code
 where h.auth_name = 'EPSG' and h.target_crs_auth_name = 'EPSG' and h.target_crs_code = '4326'
   and h.method_code = '9603' and h.deprecated = 0 and h.translation_uom_code = '9001'
   and d.prime_meridian_code = '8901' and e.uom_code = '9001'
),
best as (select *, row_number() over (partition by dname order by area desc, tcode) rn from t),
chosen as (select * from best where rn = 1 and not (tx = 0 and ty = 0 and tz = 0)
           order by area desc, dname limit 129)
select printf('    {"%s", %.4f, %.10f, %g, %g, %g},  // EPSG:%s', dname, a, rf, tx, ty, tz, tcode)
from chosen order by dname;
